#include "service/ip_lookup.h"

#include "service/error.h"

#include <httplib.h>

#include <cstring>

namespace tolvane::service {
namespace {

constexpr std::size_t worker_count = 2;
/// Short, because a silent caller holds a worker, and delays the end of the service, this long.
constexpr time_t patience_seconds = 1;

void configure(httplib::Server& server) {
    server.new_task_queue = [] { return new httplib::ThreadPool(worker_count); };
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(patience_seconds);
    server.set_read_timeout(patience_seconds);
    server.set_write_timeout(patience_seconds);
    // The library's default would let two services share the port without noticing.
    server.set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // Answering before the routing means that no request body is ever read.
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& reply) {
        if (request.path == "/ip.php" && (request.method == "GET" || request.method == "HEAD")) {
            reply.set_content(request.remote_addr, "text/plain");
        } else {
            reply.status = 404;
        }
        return httplib::Server::HandlerResponse::Handled;
    });
}

/// The port that was bound; negative on failure, with `errno` saying why.
int bind_port(httplib::Server& server, const std::string& address, int port) {
    if (port == 0) {
        return server.bind_to_any_port(address);
    }
    return server.bind_to_port(address, port) ? port : -1;
}

} // namespace

struct IpLookup::Running {
    httplib::Server server;
    int port = 0;
    std::atomic<bool> ended = false;
    std::thread thread;
};

IpLookup::IpLookup(const std::string& address, int port) : running(std::make_unique<Running>()) {
    configure(running->server);
    running->port = bind_port(running->server, address, port);
    if (running->port < 0) {
        const int cause = errno;
        throw ServiceError(cause == EADDRINUSE ? Failure::http_port_in_use : Failure::network,
                           "cannot serve the IP lookup on " + address + ":" + std::to_string(port) +
                               ": " + std::strerror(cause));
    }
    running->thread = std::thread([this] {
        running->server.listen_after_bind();
        running->ended = true;
    });
    // Until it runs, the server would ignore being stopped.
    while (!running->server.is_running() && !running->ended) {
        std::this_thread::yield();
    }
}

IpLookup::~IpLookup() {
    running->server.stop();
    running->thread.join();
}

int IpLookup::port() const {
    return running->port;
}

} // namespace tolvane::service
