/*
 * Joins the game's sockets to a test through shared in-memory connections. `connect` creates a
 * connection and lists it in the network, after which `send` appends to `from_game` and `receive`
 * empties `to_game`. Since the network shares ownership, a test can still read a connection after
 * its socket has gone.
 */
#include "support/memory_network.h"

namespace tolvane {
namespace {

class MemorySocket final : public Socket {
public:
    explicit MemorySocket(MemoryNetwork& owner) : network(owner) {}

    ~MemorySocket() override {
        if (connection) {
            connection->closed_by_game = true;
        }
    }

    bool connect(std::string_view address, int port, std::chrono::milliseconds) override {
        // A socket connects once at most, because nothing resets `connection`.
        if (connection || network.closed_ports.contains(port)) {
            return false;
        }
        connection = std::make_shared<MemoryConnection>();
        connection->address = address;
        connection->port = port;
        network.connections.push_back(connection);
        return true;
    }

    std::ptrdiff_t send(std::span<const std::uint8_t> bytes) override {
        if (!connection || connection->closed_by_peer) {
            return -1;
        }
        // A low `send_limit` makes partial sends: ten bytes with a limit of 4 store four and
        // return 4. A limit of 0 returns 0, which differs from the -1 of a closed line.
        const auto taken = bytes.first(std::min(bytes.size(), connection->send_limit));
        connection->from_game.insert(connection->from_game.end(), taken.begin(), taken.end());
        if (network.on_sent) {
            network.on_sent(taken);
        }
        return std::ssize(taken);
    }

    void receive(std::vector<std::uint8_t>& bytes) override {
        if (connection) {
            bytes.insert(bytes.end(), connection->to_game.begin(), connection->to_game.end());
            if (network.on_received) {
                // Runs before the clear, since the hook is given a view of `to_game` itself.
                network.on_received(connection->to_game);
            }
            connection->to_game.clear();
        }
    }

private:
    MemoryNetwork& network;
    std::shared_ptr<MemoryConnection> connection;
};

} // namespace

std::unique_ptr<Socket> MemoryNetwork::open_socket() {
    return std::make_unique<MemorySocket>(*this);
}

std::optional<HttpReply> MemoryNetwork::next_reply() {
    return take_first(replies);
}

} // namespace tolvane
