// The settings of the two programs, from the command line and the file that `--config` names.
#pragma once

#include "app/usage_error.h"
#include "game/settings.h"
#include "service/settings.h"

#include <array>
#include <iosfwd>

namespace tolvane {

/// Where the two programs look for the secret options that are not on their command line. Other
/// users can read a command line, but not the environment.
inline constexpr std::array<const char*, 2> salt_variables{"TOLVANE_LOGIN_SALT_1",
                                                           "TOLVANE_LOGIN_SALT_2"};

/// The service that a game plays on when no host is named: the one that listens on this machine,
/// or else one that the game starts.
struct LocalServiceOptions {
    /// Its `data_dir` is where the store is.
    service::Settings settings;
    /// For a service that the game starts: its command line, and what to add to its environment.
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;
    /// The options that were given, which do nothing when a service already runs.
    std::vector<std::string> given;
};

struct GameOptions {
    GameSettings game;
    /// The player's own files. The store is the local service's.
    std::filesystem::path data_dir;
    bool debug = false;
    /// Set when no host was named.
    std::optional<LocalServiceOptions> local_service;
    /// False when the IP lookup is left to whichever service the game plays on.
    bool ip_lookup_named = false;
};

// `arguments` is the command line without the program's name. Both throw `UsageError`, and give
// nothing when all that was asked for is the help, which they write to `help`.

std::optional<GameOptions> read_game_options(std::vector<std::string> arguments,
                                             std::ostream& help);

std::optional<service::Settings> read_service_options(std::vector<std::string> arguments,
                                                      std::ostream& help);

/// The host and port at which the service at `host` answers the game's IP lookups.
std::string lookup_host_of(const std::string& host, int http_port);

/// Has the game play on the service at `host`, and ask it for its IP address unless another lookup
/// was named.
void aim_at_service(GameOptions& options, const std::string& host, int port, int http_port);

} // namespace tolvane
