// SHA-512 (FIPS 180-4), as the login request uses it.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

/// The digest of `bytes` as they are, in 128 lower-case hexadecimal digits.
std::string sha512_hex(std::string_view bytes);

/// One byte for each character of `text`: the low byte of its code.
std::string low_bytes(std::string_view text);

/// The digest of the low bytes of `text`.
std::string shs_sha512(std::string_view text);

} // namespace tolvane
