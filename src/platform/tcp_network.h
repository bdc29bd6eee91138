// The real network. It needs no window.
#pragma once

#include "engine/host.h"
#include "platform/http_requests.h"

namespace tolvane {

class TcpNetwork final : public Network {
public:
    /// Prefers an IPv4 address.
    std::string resolve(std::string_view name) override;
    std::unique_ptr<Socket> open_socket() override;
    void http_get(std::string_view url) override { requests.start(url); }
    std::optional<HttpReply> next_reply() override { return requests.next_reply(); }

    /// Takes in what has arrived on every socket and keeps it for `Socket::receive`, so that no
    /// peer is held up while the game stands still.
    void read_ahead();

    struct Connection;

private:
    std::vector<std::weak_ptr<Connection>> connections;
    HttpRequests requests;
};

} // namespace tolvane
