// Why the service could not start, or could not go on.
#pragma once

#include <stdexcept>
#include <string>

namespace tolvane::service {

enum class Failure {
    port_in_use,      ///< Something, perhaps another service, already listens on the port.
    http_port_in_use, ///< The same for the port of the IP lookup.
    network,          ///< The address is none of this machine's, or the port is not allowed.
    store_in_use,
    store_damaged,
    store_unusable, ///< It cannot be created or written.
};

/// Its `what` is one line, fit to be shown as it is.
struct ServiceError : std::runtime_error {
    ServiceError(Failure kind, const std::string& line) : std::runtime_error(line), failure(kind) {}

    Failure failure;
};

} // namespace tolvane::service
