/*
 * Starts the service program as a child process and learns its port from the first line it prints,
 * then offers bare TCP connections to such a service. The child's standard error stays open as a
 * pipe that can be read at any time without waiting. A connection gathers raw bytes in an inbox,
 * from which whole messages are taken one by one, and remembers once the other side has ended it.
 */
#include "service/service_process.h"

#include "core/wire/credentials.h"
#include "core/wire/ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvane {

ServiceProcess::ServiceProcess(const std::filesystem::path& data_dir,
                               const std::vector<std::string>& options) {
    int out[2];
    int err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> words = {SERVICE_PROGRAM, "--http-port", "0", "--data-dir",
                                      data_dir.string()};
    // A port of 0 lets the system choose a free one. It is added just when the options do not hold
    // the exact word `--port`.
    if (std::ranges::find(options, "--port") == options.end()) {
        words.insert(words.end(), {"--port", "0"});
    }
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> arguments;
    // The pointers lead into `words`, which must not change from here until the process is
    // spawned.
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&id, arguments[0], &actions, nullptr, arguments.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its copies of the write ends. Otherwise a service that died without
    // printing anything would leave the read below waiting for ever, as the pipe would not come to
    // its end.
    close(out[1]);
    close(err[1]);
    error_pipe = err[0];
    fcntl(error_pipe, F_SETFL, O_NONBLOCK);
    FILE* output = fdopen(out[0], "r");
    // This blocks until the service has printed its line or closed its output, so a constructed
    // object with a port is ready for connections.
    if (std::fscanf(output, "listening on 127.0.0.1:%d", &port) != 1) {
        port = 0;
    }
    std::fclose(output);
}

int ServiceProcess::end(int signal) {
    int status = -1;
    if (id > 0) {
        kill(id, signal);
        // Setting `id` to 0 makes a second call, such as the destructor's, return -1 without
        // signalling a process id that may by then belong to another process.
        waitpid(std::exchange(id, 0), &status, 0);
    }
    return status;
}

// An empty pipe, its end or an error finishes the reading, and an interrupted read is tried again.
// What is returned has left the pipe, so the next call gives just what came after it.
std::string ServiceProcess::errors() {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(error_pipe, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EAGAIN && id > 0) {
            return text;
        } else if (count == 0 || errno != EINTR) {
            return text;
        }
    }
}

std::size_t ServiceProcess::memory() const {
    std::ifstream status("/proc/" + std::to_string(id) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            // The figure is in units of 1024 bytes, and `stoull` skips the blanks before it and
            // stops at the unit: "VmRSS:  2048 kB" gives 2,097,152. After `end` there is no such
            // process to look up, and the result is 0.
            return std::stoull(line.substr(6)) * 1024;
        }
    }
    return 0;
}

BareConnection::BareConnection(int port, const std::string& from, int receive_buffer) {
    socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receive_buffer > 0) {
        // The size has to be set before connecting, because TCP settles the scale of its window
        // during the handshake.
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
    }
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, from.c_str(), &address.sin_addr);
    // The port is still 0 here, so the system picks one for the chosen source address. The same
    // structure then serves as the destination.
    EXPECT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

BareConnection::~BareConnection() {
    close(socket);
}

// Blocks while the service takes nothing. If the connection is gone, the rest is dropped silently;
// `MSG_NOSIGNAL` keeps the broken connection from killing the test with a signal.
void BareConnection::send(const Bytes& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t count =
            ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(count);
    }
}

// False means that the time ran out, that polling failed or that the connection has ended; `ended`
// tells the last apart. An orderly close and a reset count alike.
bool BareConnection::read_some(double seconds) {
    pollfd ready{.fd = socket, .events = POLLIN};
    if (ended || poll(&ready, 1, static_cast<int>(seconds * 1000)) <= 0) {
        return false;
    }
    std::uint8_t buffer[16 << 10];
    const ssize_t count = recv(socket, buffer, sizeof buffer, 0);
    if (count <= 0) {
        ended = true;
        return false;
    }
    wire::append_received(inbox, {buffer, static_cast<std::size_t>(count)});
    return true;
}

std::optional<wire::Message> BareConnection::receive(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // The inbox comes first, so messages that arrived together are handed out one per call,
        // even after the connection has ended.
        if (std::optional<wire::Message> message = wire::next_message(inbox)) {
            return message;
        }
        const double left =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        // A negative timeout would make `poll` wait without limit, hence the 0 once the deadline
        // has passed.
        if (!read_some(std::max(left, 0.0))) {
            return std::nullopt;
        }
    }
}

// Whatever arrives meanwhile is thrown away, so a later `receive` cannot find it. With 0 seconds
// it still reads all that is ready, because the end may lie behind unread data.
bool BareConnection::is_ended_within(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ended) {
        const double left =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (!read_some(std::max(left, 0.0)) && left <= 0) {
            return ended;
        }
        // What was read is of no interest.
        inbox.receive_buffer.clear();
        inbox.parsed = 0;
    }
    return true;
}

Bytes connection_request(const wire::Credentials& credentials, double version) {
    const auto& [a, b, c, d] = credentials.handshake;
    return bytes_of(
        {u16(50), 1, f64(version), 1, f64(credentials.game_id), f64(a), f64(b), f64(c), f64(d)});
}

// Both go out as one block, so the login does not wait for an answer to the request.
Bytes guest_login(const std::string& name) {
    return bytes_of({connection_request(), framed({wire::ToService::login, 0, name})});
}

} // namespace tolvane
