// The stored accounts, and what proves that one is yours.
#pragma once

#include "core/digest/login_digests.h"
#include "service/peer.h"
#include "service/secrets.h"
#include "service/store.h"

namespace tolvane::service {

inline constexpr std::size_t longest_name = 40;

/// A login carries two digests of the password. The second depends on how the name was spelt, so it
/// can be checked only for the spelling that was registered.
struct PasswordHashes {
    std::string exact_name; ///< Of both digests.
    std::string any_case;   ///< Of the first.
};

struct Account {
    AccountId id = 0;
    std::string name; ///< As it was registered.
    PasswordHashes hashes;
};

/// Letters, digits and underscores: at least one, and at most `longest_name`.
bool is_valid_name(std::string_view name);

/// The account with that name, in whatever case.
std::optional<Account> find_account(Store& store, std::string_view name);

/// Slow: for an errand.
PasswordHashes hash_password(const LoginDigests& digests, HashCost cost);

/// Whether a login under `name` with these digests opens the account. Slow: for an errand.
bool password_opens(const Account& account, std::string_view name, const LoginDigests& digests);

/// A new token that stands in for the password for 30 days. An account keeps its latest eight.
std::string issue_token(Store& store, AccountId account, double now);

bool token_opens(Store& store, AccountId account, std::string_view token, double now);

} // namespace tolvane::service
