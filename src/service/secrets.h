// Password hashes and login tokens. Only what these functions derive from a secret is ever stored.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::service {

enum class HashCost {
    strong, ///< 64 MiB and some tens of milliseconds a hash.
    cheap,  ///< The least that Argon2id allows, for tests.
};

/// The salted Argon2id hash of `secret`. Slow on purpose, and safe to call on any thread. Throws
/// `std::bad_alloc` when its memory cannot be had.
std::string hash_secret(std::string_view secret, HashCost cost);

/// Whether `hash` was made from `secret`. As slow as making it was.
bool matches_hash(std::string_view secret, const std::string& hash);

/// 256 random bits, as hexadecimal digits.
std::string new_token();

/// What is stored of a token. A token cannot be guessed, so a fast hash is enough.
std::string token_fingerprint(std::string_view token);

} // namespace tolvane::service
