// Who listens on a TCP port of this machine, as the system reports it: the user that owns the
// socket, and the process that holds it, so that a player can be told what keeps a port.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

namespace tolvane {

struct Listener {
    uid_t user = 0;
    std::string inode; ///< The socket's, by which the process that holds it is found.
};

struct ListeningProcess {
    pid_t id = 0;
    std::string name; ///< The process's own name, as `ps` shows it.
    std::filesystem::path program;
    bool stopped = false; ///< By a signal or a debugger: it does nothing until it is let go on.
};

/// What listens on `port` and takes the connections to `address` of this machine, on that address
/// or on all of them, for IPv4 or IPv6; nothing when no socket does. What listens on another
/// address is nothing to a game that connects to this one.
std::optional<Listener> listener_of(const std::string& address, int port);

/// The process that holds the listener's socket; nothing when this user may not look into it, as
/// when it is another user's.
std::optional<ListeningProcess> process_of(const Listener& listener);

} // namespace tolvane
