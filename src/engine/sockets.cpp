/*
 * Sockets are handed out as numbers, and every operation looks its number up in
 * `engine.sockets.open`. That list owns the sockets, so a number whose entry is gone leads to a
 * failure result, not to a dangling pointer.
 */
#include "engine/sockets.h"

#include "engine/engine.h"

namespace tolvane {
namespace {

Socket* find_socket(Engine& engine, SocketId socket) {
    const auto entry = std::ranges::find(engine.sockets.open, socket, &Sockets::Entry::id);
    // The entry keeps ownership; the pointer is good only until that entry is erased.
    return entry != engine.sockets.open.end() ? entry->socket.get() : nullptr;
}

} // namespace

SocketId socket_create(Engine& engine) {
    const SocketId socket{engine.sockets.next_id++};
    engine.sockets.open.push_back({socket, engine.host.network.open_socket()});
    return socket;
}

void socket_destroy(Engine& engine, SocketId socket) {
    // Erasing the entry destroys its `unique_ptr`, and the socket with it.
    std::erase_if(engine.sockets.open, [&](const auto& entry) { return entry.id == socket; });
}

bool socket_connect(Engine& engine, SocketId socket, std::string_view address, int port,
                    std::chrono::milliseconds timeout) {
    Socket* open = find_socket(engine, socket);
    return open && open->connect(address, port, timeout);
}

std::ptrdiff_t socket_send(Engine& engine, SocketId socket, std::span<const std::uint8_t> bytes) {
    Socket* open = find_socket(engine, socket);
    return open ? open->send(bytes) : -1;
}

} // namespace tolvane
