// The whole service on real sockets: the way in for a program.
#pragma once

#include "service/error.h"
#include "service/settings.h"

#include <functional>
#include <memory>

namespace tolvane::service {

/// Both are called on the service's thread, and may be left empty.
struct Reports {
    /// Who came, who went and why. A line never holds a secret.
    std::function<void(std::string_view line)> log;
    /// The service has stopped by itself, as when its disk is full, and has closed every
    /// connection. Whatever it passed on to a client is in the store.
    std::function<void(std::string_view line)> failed;
};

/// Serves on threads of its own for as long as it lives.
class Server {
public:
    /// Returns once clients can connect, or throws `ServiceError`. The ports are taken before the
    /// store is touched, so beside a running service the failure is always `port_in_use`.
    explicit Server(Settings settings, Reports reports = {});
    /// Takes in and stores what the clients have sent so far, then closes their connections.
    ~Server();

    int port() const;
    int http_port() const;
    /// How many connections are open now. Safe on any thread.
    std::size_t clients() const;
    /// How many connections have been opened since the start, those that have closed included.
    /// Safe on any thread.
    std::size_t connections_opened() const;

private:
    struct Running;
    std::unique_ptr<Running> running;
};

} // namespace tolvane::service
