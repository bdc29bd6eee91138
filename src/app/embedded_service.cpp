#include "app/embedded_service.h"

#include <iostream>

namespace tolvane {
namespace {

/// Where this machine reaches a service that listens on `listen`.
std::string own_address(const std::string& listen) {
    return listen == "0.0.0.0" ? "127.0.0.1" : listen == "::" ? "::1" : listen;
}

void report(std::string_view line) {
    std::cerr << "service: " + std::string(line) + '\n';
}

} // namespace

std::unique_ptr<service::Server> start_or_join_service(GameOptions& options) {
    if (!options.local_service) {
        return nullptr;
    }
    const service::Settings& settings = *options.local_service;
    const std::string address = own_address(settings.listen);
    try {
        auto server = std::make_unique<service::Server>(
            settings, service::Reports{.log = options.debug ? report : nullptr, .failed = report});
        aim_at_service(options, address, server->port(), server->http_port());
        return server;
    } catch (const service::ServiceError& error) {
        if (error.failure != service::Failure::port_in_use) {
            throw;
        }
        // Said, because the accounts and worlds are then that service's, not this directory's.
        report("joining the one that already listens on port " + std::to_string(settings.port));
        aim_at_service(options, address, settings.port, settings.http_port);
        return nullptr;
    }
}

} // namespace tolvane
