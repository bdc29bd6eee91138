/*
 * Finds accounts in the store and checks the two proofs of ownership, a password sent as digests
 * and a token. `password_opens` recomputes the concatenation that `hash_password` hashed, so the
 * two must change together. Tokens are stored as fingerprints, and `token_opens` fingerprints what
 * it is given to find the row that `issue_token` wrote.
 */
#include "service/accounts.h"

#include <algorithm>

namespace tolvane::service {
namespace {

constexpr double token_lifetime_seconds = 30 * 24 * 3600;
constexpr std::int64_t tokens_per_account = 8;

// Compares ASCII ranges, so the locale has no say and bytes of accented letters are refused.
bool is_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

bool is_valid_name(std::string_view name) {
    return !name.empty() && name.size() <= longest_name &&
           std::all_of(name.begin(), name.end(), is_name_character);
}

std::optional<Account> find_account(Store& store, std::string_view name) {
    const std::vector<Store::Row> rows = store.rows(
        "SELECT id, name, exact_name_hash, any_case_hash FROM accounts WHERE name = ?", {name});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Store::Row& row = rows.front();
    return Account{row[0].integer(), to_text(row[1]), {to_text(row[2]), to_text(row[3])}};
}

PasswordHashes hash_password(const LoginDigests& digests, HashCost cost) {
    return {hash_secret(digests.first + digests.second, cost), hash_secret(digests.first, cost)};
}

// `account` must already be the one found for `name`: any different name takes the second branch.
// For an account stored as `Mira`, `Mira` is checked with both digests, `mira` with the first
// alone.
bool password_opens(const Account& account, std::string_view name, const LoginDigests& digests) {
    return name == account.name
               ? matches_hash(digests.first + digests.second, account.hashes.exact_name)
               : matches_hash(digests.first, account.hashes.any_case);
}

std::string issue_token(Store& store, AccountId account, double now) {
    std::string token = new_token();
    store.write("INSERT INTO tokens (account, fingerprint, expires) VALUES (?, ?, ?)",
                {account, token_fingerprint(token), now + token_lifetime_seconds});
    // Skips the eight highest ids and deletes the rest, so a ninth token pushes out the oldest.
    // Run after the insert, it counts the new token among the eight.
    store.write("DELETE FROM tokens WHERE id IN (SELECT id FROM tokens WHERE account = ?"
                " ORDER BY id DESC LIMIT -1 OFFSET ?)",
                {account, tokens_per_account});
    return token;
}

bool token_opens(Store& store, AccountId account, std::string_view token, double now) {
    return store.exists(
        "SELECT 1 FROM tokens WHERE account = ? AND fingerprint = ? AND expires > ?",
        {account, token_fingerprint(token), now});
}

} // namespace tolvane::service
