/*
 * Carries bytes over TCP for the engine and looks up host names. Each socket shares its connection
 * with the network, which holds only weak pointers, so read_ahead can drain the sockets still in
 * use into their buffers and receive hands those buffers over later. Connecting waits up to a
 * timeout; from then on the socket is non-blocking, which the read loop needs in order to stop.
 */
#include "platform/tcp_network.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <algorithm>

namespace tolvane {

using asio::ip::tcp;

// The context stands before the socket, which is built on it and has to be destroyed first.
struct TcpNetwork::Connection {
    asio::io_context context;
    tcp::socket socket{context};
    std::vector<std::uint8_t> arrived;

    void close() {
        asio::error_code ignored;
        socket.close(ignored);
    }

    /// Moves what the system holds into `arrived`, and closes the socket once the peer has.
    void read() {
        // Beyond this a peer has to wait, so that it can fill neither the memory nor a frame.
        constexpr std::size_t most_kept = 16 << 20;
        std::array<std::uint8_t, 16384> chunk;
        // The size is tested before each chunk, so the buffer can pass the limit by less than one
        // chunk. What is left stays with the system until receive has emptied the buffer.
        while (socket.is_open() && arrived.size() < most_kept) {
            asio::error_code error;
            const std::size_t count = socket.read_some(asio::buffer(chunk), error);
            // On an error the count is 0, so inserting before looking at the error adds nothing.
            arrived.insert(arrived.end(), chunk.data(), chunk.data() + count);
            if (error == asio::error::would_block) {
                return;
            }
            // The end of the stream is reported as an error too. What came before it stays in the
            // buffer and can still be received.
            if (error) {
                close();
            }
        }
    }
};

namespace {

/// Every address of `name`, those of IPv4 first.
std::vector<tcp::endpoint> find_endpoints(std::string_view name, int port) {
    std::vector<tcp::endpoint> endpoints;
    // Port 0 is let through because resolve passes it when only the address matters.
    if (name.empty() || port < 0 || port > 65535) {
        return endpoints;
    }
    asio::io_context context;
    asio::error_code ignored;
    for (const auto& entry : tcp::resolver(context).resolve(
             name, std::to_string(port), tcp::resolver::numeric_service, ignored)) {
        endpoints.push_back(entry.endpoint());
    }
    // Being stable, this keeps the resolver's order within each family.
    std::stable_partition(endpoints.begin(), endpoints.end(),
                          [](const tcp::endpoint& endpoint) { return endpoint.address().is_v4(); });
    return endpoints;
}

class TcpSocket final : public Socket {
public:
    const std::shared_ptr<TcpNetwork::Connection> connection =
        std::make_shared<TcpNetwork::Connection>();

    bool connect(std::string_view address, int port, std::chrono::milliseconds timeout) override {
        auto& [context, socket, arrived] = *connection;
        arrived.clear();
        // Stands if the time runs out before the handler has been called. The handler writes to
        // this local, so it may not outlive the call.
        asio::error_code error = asio::error::timed_out;
        asio::async_connect(socket, find_endpoints(address, port),
                            [&](asio::error_code result, const tcp::endpoint&) { error = result; });
        // A context that has run out of work stays stopped, and a second connect would return at
        // once without this.
        context.restart();
        context.run_for(timeout);
        if (!error) {
            socket.set_option(tcp::no_delay(true), error);
            socket.non_blocking(true, error);
        }
        if (error) {
            // Closing cancels an attempt still under way, whose handler must run while it can.
            connection->close();
            context.restart();
            context.run();
        }
        return socket.is_open();
    }

    // Returns how many bytes the system took, which may be fewer than given and is 0 when it has
    // no room, or -1 once the connection is gone.
    std::ptrdiff_t send(std::span<const std::uint8_t> bytes) override {
        // Only a read tells that the peer has closed: the first write after that would succeed.
        connection->read();
        asio::error_code error;
        const std::size_t count =
            connection->socket.write_some(asio::buffer(bytes.data(), bytes.size()), error);
        if (error && error != asio::error::would_block) {
            connection->close();
            return -1;
        }
        return static_cast<std::ptrdiff_t>(count);
    }

    void receive(std::vector<std::uint8_t>& bytes) override {
        connection->read();
        bytes.insert(bytes.end(), connection->arrived.begin(), connection->arrived.end());
        connection->arrived.clear();
    }
};

} // namespace

std::string TcpNetwork::resolve(std::string_view name) {
    const std::vector<tcp::endpoint> endpoints = find_endpoints(name, 0);
    return endpoints.empty() ? "" : endpoints.front().address().to_string();
}

std::unique_ptr<Socket> TcpNetwork::open_socket() {
    auto socket = std::make_unique<TcpSocket>();
    // Without this the list would keep an entry for every socket ever opened.
    std::erase_if(connections, [](const auto& connection) { return connection.expired(); });
    connections.push_back(socket->connection);
    return socket;
}

void TcpNetwork::read_ahead() {
    for (const auto& entry : connections) {
        if (const auto connection = entry.lock()) {
            connection->read();
        }
    }
}

} // namespace tolvane
