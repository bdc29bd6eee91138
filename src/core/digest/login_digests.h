// The two salted digests that stand in for a password in a login request.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

struct LoginDigests {
    std::string first;  ///< Of the password and the first salt.
    std::string second; ///< Of the password, the user name and the second salt.
};

/// The bytes that `text` spells in base64 (RFC 4648); nothing if it is not base64.
std::optional<std::string> base64_decode(std::string_view text);

/// `salt_1` is in base64, and each of its bytes counts as one character. One that is not base64
/// counts as empty, so check a setting with `base64_decode` when it is read.
LoginDigests login_digests(std::string_view username, std::string_view password,
                           std::string_view salt_1, std::string_view salt_2);

} // namespace tolvane
