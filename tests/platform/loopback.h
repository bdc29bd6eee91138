// The far end of a connection, on the system's own calls.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace tolvane {

/// Polls `done` for some seconds at most, and says whether it came true.
bool eventually(auto done) {
    for (int tries = 0; tries < 5000; ++tries) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

/// Listens on a free port, and talks to one caller at a time.
class Loopback {
public:
    int port = 0;

    explicit Loopback(int backlog = 8) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        auto* any = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        if (bind(listener, any, size) != 0 || listen(listener, backlog) != 0) {
            throw std::runtime_error("cannot listen");
        }
        getsockname(listener, any, &size);
        port = ntohs(address.sin_port);
    }
    Loopback(const Loopback&) = delete;
    ~Loopback() {
        hang_up();
        close(listener);
    }

    void answer() {
        await(listener, POLLIN);
        caller = accept(listener, nullptr, nullptr);
    }

    void hang_up() {
        if (caller >= 0) {
            close(caller);
        }
        caller = -1;
    }

    bool is_connected() const {
        char byte = 0;
        return recv(caller, &byte, 1, MSG_PEEK | MSG_DONTWAIT) != 0;
    }

    /// Waits for some bytes; none come from a caller that has closed.
    std::string read() const {
        await(caller, POLLIN);
        std::string bytes(65536, '\0');
        bytes.resize(std::max<ssize_t>(0, recv(caller, bytes.data(), bytes.size(), 0)));
        return bytes;
    }

    /// Waits until all is sent. False when the caller takes no more.
    bool write(std::string_view bytes) const {
        for (pollfd request{caller, POLLOUT}; !bytes.empty();) {
            poll(&request, 1, patience);
            const auto sent = send(caller, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(sent);
        }
        return true;
    }

private:
    static constexpr int patience = 10'000;

    static void await(int descriptor, short event) {
        if (pollfd request{descriptor, event}; poll(&request, 1, patience) != 1) {
            throw std::runtime_error("the caller is silent");
        }
    }

    int listener = socket(AF_INET, SOCK_STREAM, 0);
    int caller = -1;
};

} // namespace tolvane
