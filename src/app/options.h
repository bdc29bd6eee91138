// The settings of the two programs, from the command line and the file that `--config` names.
#pragma once

#include "app/usage_error.h"
#include "game/settings.h"
#include "service/settings.h"

#include <iosfwd>

namespace tolvane {

struct GameOptions {
    GameSettings game;
    std::filesystem::path data_dir;
    bool debug = false;
    /// Set when no host was named: the game then plays on a service of this machine.
    std::optional<service::Settings> local_service;
    /// False when the IP lookup is left to whichever service the game plays on.
    bool ip_lookup_named = false;
};

// `arguments` is the command line without the program's name. Both throw `UsageError`, and give
// nothing when all that was asked for is the help, which they write to `help`.

std::optional<GameOptions> read_game_options(std::vector<std::string> arguments,
                                             std::ostream& help);

std::optional<service::Settings> read_service_options(std::vector<std::string> arguments,
                                                      std::ostream& help);

/// Has the game play on the service at `host`, and ask it for its IP address unless another lookup
/// was named.
void aim_at_service(GameOptions& options, const std::string& host, int port, int http_port);

} // namespace tolvane
