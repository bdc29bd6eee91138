#include "platform/http_requests.h"

#include "platform/http_client.h"

#include <dlfcn.h>

#include <csignal>
#include <deque>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

namespace tolvane {
namespace {

constexpr int patience = 10; ///< Seconds for each step of a request.
constexpr std::size_t longest_body = 1 << 20;

/// A server that hangs up in the middle of a request must not end the program.
void block_broken_pipe_signal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

/// Loaded by the first request, on its own thread. Null when the module is missing, which standard
/// error tells once.
decltype(&tolvane_http_get) client() {
    static const auto get = []() -> decltype(&tolvane_http_get) {
        std::error_code unknown;
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe", unknown);
        // Only from beside the program: a bare name would be looked for elsewhere, perhaps even in
        // the working directory. Kept for as long as the process lives, since a detached request
        // may still be in it.
        const bool beside = program.is_absolute();
        void* library = beside ? dlopen((program.parent_path() / http_client_module).c_str(),
                                        RTLD_NOW | RTLD_LOCAL)
                               : nullptr;
        void* found = library ? dlsym(library, http_client_function) : nullptr;
        if (!found) {
            const char* why = beside ? dlerror() : "the program cannot tell where it lies";
            std::cerr << "No HTTP request can be made: " << (why ? why : http_client_function)
                      << '\n';
        }
        return reinterpret_cast<decltype(&tolvane_http_get)>(found);
    }();
    return get;
}

HttpReply fetch(const std::string& url) {
    const auto get = client();
    std::string body;
    const auto append = [](void* into, const char* bytes, std::size_t count) {
        static_cast<std::string*>(into)->append(bytes, count);
    };
    const int status = get ? get(url.c_str(), patience, longest_body, append, &body) : -1;
    return status >= 0 ? HttpReply{status, std::move(body)} : HttpReply{};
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
