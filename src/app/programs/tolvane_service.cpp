// The service on its own: for friends on a network, and the one that every game on this machine
// shares.
#include "app/log_file.h"
#include "app/options.h"
#include "service/server.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <functional>
#include <iostream>

#include <unistd.h>

using namespace tolvane;

namespace {

using Clock = std::chrono::steady_clock;

using Log = std::function<void(std::string_view line)>;

/// Each line of the log is dated, since a service may run for weeks.
std::string dated(std::string_view line) {
    const std::time_t now = std::time(nullptr);
    char date[32] = "";
    std::tm local{};
    std::strftime(date, sizeof date, "%F %T", localtime_r(&now, &local));
    return std::string(date) + ' ' + std::string(line);
}

/// Writes to the file, to which standard error then goes too, or to standard error if none is
/// named.
Log log_to(const std::filesystem::path& file) {
    if (file.empty()) {
        return [](std::string_view line) { std::cerr << dated(line) + '\n'; };
    }
    const auto log = std::make_shared<LogFile>(file, longest_log, STDERR_FILENO);
    return [log](std::string_view line) { log->write(dated(line)); };
}

void complain(const Log& log, std::string_view line) {
    log("tolvane-service: " + std::string(line));
}

/// Keeps the stop signals from every thread started from now on, so that `sigwait` gets them.
sigset_t block_stop_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

/// Waits for a stop signal, or until no client has been connected for `idle_exit` seconds. A
/// connection that came and went between two looks counts too: a game asks whether the service is
/// there just before it connects to play, and must not find it gone.
void wait_for_the_end(const service::Server& server, const sigset_t& stop_signals, int idle_exit,
                      const Log& log) {
    const timespec second{.tv_sec = 1, .tv_nsec = 0};
    Clock::time_point last_client = Clock::now();
    std::size_t opened = 0;
    int signal = 0;
    while ((signal = sigtimedwait(&stop_signals, nullptr, idle_exit > 0 ? &second : nullptr)) < 0) {
        const std::size_t opened_now = server.connections_opened();
        if (idle_exit <= 0 || server.clients() > 0 || opened_now != opened) {
            opened = opened_now;
            last_client = Clock::now();
        } else if (Clock::now() - last_client >= std::chrono::seconds(idle_exit)) {
            return log("stopping, since no client has been connected for " +
                       std::to_string(idle_exit) + " s");
        }
    }
    const char* name = sigabbrev_np(signal);
    log(name ? "stopping on SIG" + std::string(name) : "stopping on a signal");
}

/// Serves until a stop signal comes or it has long been idle. False if the service failed, also
/// while stopping.
bool serve(const service::Settings& settings, const Log& log) {
    const sigset_t stop_signals = block_stop_signals();
    // A game that started the service reads its first line, and may be gone by the next.
    std::signal(SIGPIPE, SIG_IGN);
    std::atomic<bool> failed = false;
    const auto give_up = [&](std::string_view line) {
        complain(log, line);
        failed = true;
        kill(getpid(), SIGTERM);
    };
    {
        const service::Server server(settings, {.log = log, .failed = give_up});
        const std::string started = "listening on " + settings.listen + ':' +
                                    std::to_string(server.port()) + ", IP lookup on port " +
                                    std::to_string(server.http_port()) + ", process " +
                                    std::to_string(getpid());
        std::cout << started << std::endl;
        log(started + ", store in " + settings.data_dir.string());
        wait_for_the_end(server, stop_signals, settings.idle_exit, log);
    }
    return !failed;
}

} // namespace

int main(int argc, char** argv) {
    Log log = log_to({});
    try {
        const auto settings = read_service_options({argv + 1, argv + argc}, std::cout);
        if (!settings) {
            return EXIT_SUCCESS;
        }
        log = log_to(settings->log_file);
        return serve(*settings, log) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        complain(log, error.what());
        return EXIT_FAILURE;
    }
}
