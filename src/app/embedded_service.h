// The service inside the game's own process, so that playing takes one command.
#pragma once

#include "app/options.h"
#include "service/server.h"

namespace tolvane {

/// Aims the game at the service on this machine, unless a host was named. Returns that service if
/// this call started it, and null if one already listens on the port. Throws `ServiceError` when
/// there is none and none can be started.
std::unique_ptr<service::Server> start_or_join_service(GameOptions& options);

} // namespace tolvane
