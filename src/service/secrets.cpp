/*
 * Wraps libsodium for two kinds of secret. Passwords get a slow, salted hash that can only be
 * verified, while tokens get a fast fingerprint that is the same each time and so can be compared
 * directly. Each public function makes sure of the library first.
 */
#include "service/secrets.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace tolvane::service {
namespace {

using Bits256 = std::array<unsigned char, 32>;

void require_sodium() {
    // Calling this again is harmless: it returns 1 once the library is ready, and only a negative
    // result is a failure.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

std::string hexadecimal(const Bits256& bits) {
    // Two digits a byte and the closing zero: 65 characters for 32 bytes.
    std::array<char, 2 * sizeof(Bits256) + 1> digits{};
    return sodium_bin2hex(digits.data(), digits.size(), bits.data(), bits.size());
}

} // namespace

std::string hash_secret(std::string_view secret, HashCost cost) {
    require_sodium();
    const bool strong = cost == HashCost::strong;
    std::array<char, crypto_pwhash_argon2id_STRBYTES> hash{};
    if (crypto_pwhash_argon2id_str(hash.data(), secret.data(), secret.size(),
                                   strong ? crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE
                                          : crypto_pwhash_argon2id_OPSLIMIT_MIN,
                                   strong ? crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE
                                          : crypto_pwhash_argon2id_MEMLIMIT_MIN) != 0) {
        throw std::bad_alloc();
    }
    // The text ends at its zero byte and carries its own salt and cost, so matches_hash needs
    // neither.
    return hash.data();
}

bool matches_hash(std::string_view secret, const std::string& hash) {
    require_sodium();
    // A malformed hash also gives false.
    return crypto_pwhash_argon2id_str_verify(hash.c_str(), secret.data(), secret.size()) == 0;
}

std::string new_token() {
    require_sodium();
    Bits256 bits;
    randombytes_buf(bits.data(), bits.size());
    return hexadecimal(bits);
}

std::string token_fingerprint(std::string_view token) {
    require_sodium();
    Bits256 bits;
    // No key is passed, so the result depends on the token alone.
    crypto_generichash(bits.data(), bits.size(),
                       reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                       0);
    return hexadecimal(bits);
}

} // namespace tolvane::service
