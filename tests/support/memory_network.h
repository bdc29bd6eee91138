// A network whose other end is the test.
#pragma once

#include "engine/host.h"

#include <deque>
#include <limits>
#include <set>

namespace tolvane {

/// One connection, as its peer sees it.
struct MemoryConnection {
    std::string address;
    int port = 0;
    std::vector<std::uint8_t> from_game; ///< Grows with every send; the test takes from it.
    std::vector<std::uint8_t> to_game;   ///< All of it arrives in the game's next frame.
    std::size_t send_limit = std::numeric_limits<std::size_t>::max(); ///< Bytes a send takes.
    bool closed_by_peer = false;
    bool closed_by_game = false;
};

struct MemoryNetwork final : Network {
    /// The address of a name. By default every name is this machine.
    std::function<std::string(std::string_view name)> resolver = [](std::string_view) {
        return "127.0.0.1";
    };
    std::set<int> closed_ports;
    std::vector<std::shared_ptr<MemoryConnection>> connections; ///< Oldest first.
    std::vector<std::string> requested_urls;
    std::deque<HttpReply> replies; ///< Each arrives in the game's next frame.
    // If set, these overhear the bytes that the game sends and receives.
    std::function<void(std::span<const std::uint8_t>)> on_sent;
    std::function<void(std::span<const std::uint8_t>)> on_received;

    std::string resolve(std::string_view name) override { return resolver(name); }
    std::unique_ptr<Socket> open_socket() override;
    void http_get(std::string_view url) override { requested_urls.emplace_back(url); }
    std::optional<HttpReply> next_reply() override;
};

/// Takes the first item of `queue`, if it has one.
template <class Item>
std::optional<Item> take_first(std::deque<Item>& queue) {
    if (queue.empty()) {
        return std::nullopt;
    }
    std::optional<Item> first = std::move(queue.front());
    queue.pop_front();
    return first;
}

} // namespace tolvane
