// The service on its own, for friends on a network.
#include "app/options.h"
#include "service/server.h"

#include <atomic>
#include <csignal>
#include <iostream>

#include <unistd.h>

using namespace tolvane;

namespace {

void complain(std::string_view line) {
    std::cerr << "tolvane-service: " << line << '\n';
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

/// Serves until a stop signal comes. False if the service failed, also while stopping.
bool serve(const service::Settings& settings) {
    const sigset_t stop_signals = block_stop_signals();
    std::atomic<bool> failed = false;
    const auto log = [](std::string_view line) { std::cerr << std::string(line) + '\n'; };
    const auto give_up = [&](std::string_view line) {
        complain(line);
        failed = true;
        kill(getpid(), SIGTERM);
    };
    {
        const service::Server server(settings, {.log = log, .failed = give_up});
        std::cout << "listening on " << settings.listen << ':' << server.port() << std::endl;
        int signal = 0;
        sigwait(&stop_signals, &signal);
    }
    return !failed;
}

} // namespace

int main(int argc, char** argv) try {
    const auto settings = read_service_options({argv + 1, argv + argc}, std::cout);
    return !settings || serve(*settings) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    complain(error.what());
    return EXIT_FAILURE;
}
