// What a client and its service must share before they can talk, and the connection request that
// proves it.
#pragma once

#include "core/wire/writer.h"

#include <array>
#include <string>

namespace tolvane::wire {

inline constexpr double client_version = 2.01;
inline constexpr int default_port = 25500;
inline constexpr int default_fallback_port = 110;

/// Settings of both ends. The defaults make the game and the local service fit each other.
struct Credentials {
    double game_id = 270114;
    std::array<double, 4> handshake{48271, 90313.5, -7205, 1618033};
    /// In base64.
    std::string login_salt_1 = "TkZFbW9XSFZ2WTlFZEhyUUJvYU1PbVR6TFM1dnVwS2xRRm"
                               "tGNldNaGRkOFRUdFVIN280czN4RkdBNDlXc1ZzSGhyNg==";
    std::string login_salt_2 = "BE2ook24gHYFAhWsy29ICWhFhRcygQ1fcbj6lH2aGurG3VdW5Nx5JF"
                               "4QTQpCp0xzXee72EwsUP1ryMHJxNcQAsNpr5jJesEeVQknXfsOnpuL"
                               "7FGPwgTJMg2jwiau8uy6sW8doyvY5aIi6tsbUMJ6u4HEAGOPFgyAQ";
};

/// The payload of a client's first message.
struct ConnectionRequest {
    double version = client_version;
    std::uint8_t constant = 1;
    double game_id = 0;
    std::array<double, 4> handshake{};
};

void write_connection_request(Writer& out, const ConnectionRequest& request);
ConnectionRequest read_connection_request(Reader& in);

} // namespace tolvane::wire
