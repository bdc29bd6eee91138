#include "platform/http_requests.h"

#include <httplib.h>

#include <csignal>
#include <deque>
#include <mutex>
#include <thread>

namespace tolvane {
namespace {

constexpr std::chrono::seconds patience{10};
constexpr std::size_t longest_body = 1 << 20;

/// A server that hangs up in the middle of a request must not end the program.
void block_broken_pipe_signal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

HttpReply fetch(const std::string& url) try {
    const std::size_t scheme_end = url.find("://");
    if (scheme_end == std::string::npos) {
        return {};
    }
    const std::size_t path_start = url.find('/', scheme_end + 3);
    httplib::Client client(url.substr(0, path_start));
    if (!client.is_valid()) {
        return {};
    }
    client.set_connection_timeout(patience);
    client.set_read_timeout(patience);
    client.set_write_timeout(patience);

    std::string body;
    const auto result = client.Get(path_start == std::string::npos ? "/" : url.substr(path_start),
                                   [&](const char* bytes, std::size_t count) {
                                       body.append(bytes, count);
                                       return body.size() <= longest_body;
                                   });
    return result ? HttpReply{result->status, std::move(body)} : HttpReply{};
} catch (const std::exception&) {
    // The library throws on an unknown scheme and on a port that is no number.
    return {};
}

} // namespace

struct HttpRequests::Mailbox {
    std::mutex mutex;
    std::deque<HttpReply> replies;
};

HttpRequests::HttpRequests() : mailbox(std::make_shared<Mailbox>()) {}

void HttpRequests::start(std::string_view url) {
    // Detached, because a name lookup cannot be interrupted and the exit must not wait for one.
    std::thread([box = mailbox, address = std::string(url)] {
        block_broken_pipe_signal();
        HttpReply reply = fetch(address);
        const std::lock_guard lock(box->mutex);
        box->replies.push_back(std::move(reply));
    }).detach();
}

std::optional<HttpReply> HttpRequests::next_reply() {
    const std::lock_guard lock(mailbox->mutex);
    if (mailbox->replies.empty()) {
        return std::nullopt;
    }
    HttpReply reply = std::move(mailbox->replies.front());
    mailbox->replies.pop_front();
    return reply;
}

} // namespace tolvane
