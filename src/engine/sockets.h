// TCP sockets whose incoming bytes arrive as network events.
#pragma once

#include "engine/host.h"

namespace tolvane {

struct Engine;

/// Never used twice in a run.
enum class SocketId : int { none = -1 };

/// What a network event is about. Only arriving bytes raise one: a lost connection shows as a
/// failed send.
struct Received {
    SocketId socket = SocketId::none;
    std::vector<std::uint8_t> bytes;
};

struct Sockets {
    struct Entry {
        SocketId id;
        std::unique_ptr<Socket> socket;
    };
    std::vector<Entry> open;
    int next_id = 0;
};

/// A new socket, not connected. It is closed when the engine ends, at the latest.
SocketId socket_create(Engine& engine);

/// Closes the socket. Does nothing for one that is closed already.
void socket_destroy(Engine& engine, SocketId socket);

/// Waits for the connection, at most for `timeout`.
bool socket_connect(Engine& engine, SocketId socket, std::string_view address, int port,
                    std::chrono::milliseconds timeout);

/// How many bytes the socket took, which may be none; -1 when sending failed.
std::ptrdiff_t socket_send(Engine& engine, SocketId socket, std::span<const std::uint8_t> bytes);

} // namespace tolvane
