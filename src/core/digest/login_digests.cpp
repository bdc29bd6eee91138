/*
 * Decodes the base64 salt and hashes the password with each salt, giving the two digests of a
 * login.
 */
#include "core/digest/login_digests.h"

#include "core/digest/sha512.h"

namespace tolvane {

std::optional<std::string> base64_decode(std::string_view text) {
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // For text made up only of `=`, `npos + 1` wraps to 0 and `digits` is empty.
    const std::string_view digits = text.substr(0, text.find_last_not_of('=') + 1);
    if (text.size() % 4 != 0 || text.size() - digits.size() > 2) {
        return std::nullopt;
    }
    std::string bytes;
    std::size_t bits = 0;
    int bit_count = 0;
    for (const char digit : digits) {
        const std::size_t six_bits = alphabet.find(digit);
        if (six_bits == std::string_view::npos) {
            return std::nullopt;
        }
        bits = bits << 6 | six_bits;
        bit_count += 6;
        if (bit_count >= 8) {
            bit_count -= 8;
            // The cast keeps the low eight bits: "TWE=" gives 77 and 97, and its two leftover bits
            // are dropped.
            bytes.push_back(static_cast<char>(bits >> bit_count));
        }
    }
    return bytes;
}

LoginDigests login_digests(std::string_view username, std::string_view password,
                           std::string_view salt_1, std::string_view salt_2) {
    const std::string secret = low_bytes(password);
    // The decoded salt is joined as raw bytes, without `low_bytes`.
    return {sha512_hex(secret + base64_decode(salt_1).value_or("")),
            sha512_hex(secret + low_bytes(username) + low_bytes(salt_2))};
}

} // namespace tolvane
