// `tolvane-service` in a process of its own, and bare connections to it that do only what a test
// spells out.
#pragma once

#include "support/peer/bytes.h"

#include "core/wire/credentials.h"
#include "core/wire/inbox.h"

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace tolvane {

class ServiceProcess {
public:
    /// Starts the service on a free port, or on the one that `options` give, with these options
    /// besides. The port stays 0 if the service fails to start.
    explicit ServiceProcess(const std::filesystem::path& data_dir,
                            const std::vector<std::string>& options = {});
    ~ServiceProcess() { end(SIGKILL); }

    /// Returns the status that `waitpid` gives.
    int end(int signal);
    /// What the service has written to standard error so far, read until it stops.
    std::string errors();
    /// Its resident memory, in bytes.
    std::size_t memory() const;
    pid_t process() const { return id; }

    int port = 0;

private:
    pid_t id = 0;
    int error_pipe = -1;
};

/// A blocking TCP connection from an address of this machine's own, such as 127.0.0.2.
class BareConnection {
public:
    /// A `receive_buffer` other than 0 asks the system for a receive buffer of about that many
    /// bytes, so that a client that does not read soon stops taking what it is sent.
    BareConnection(int port, const std::string& from = "127.0.0.1", int receive_buffer = 0);
    ~BareConnection();
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;

    void send(const Bytes& bytes);
    /// The next message, waiting at most `seconds`; none once the connection has ended.
    std::optional<wire::Message> receive(double seconds);
    /// Reads until the service ends the connection, for at most `seconds`.
    bool is_ended_within(double seconds);
    /// Whether the service has ended the connection, without waiting.
    bool is_ended() { return is_ended_within(0); }

private:
    bool read_some(double seconds);

    int socket = -1;
    bool ended = false;
    wire::Inbox inbox{wire::Direction::to_client};
};

/// What a game sends first; by default, what the default game of this version sends.
Bytes connection_request(const wire::Credentials& credentials = {},
                         double version = wire::client_version);
/// A connection request and a guest's login.
Bytes guest_login(const std::string& name);

} // namespace tolvane
