// The game.
#include "app/local_service.h"
#include "engine/assets.h"
#include "game/runner.h"
#include "platform/platform.h"

#include <iostream>
#include <random>

using namespace tolvane;

namespace {

EngineOptions engine_options(const GameOptions& options, std::vector<std::string> arguments) {
    namespace fs = std::filesystem;
    std::error_code unknown; // A directory that cannot be told reads as the empty text.
    return {.debug_mode = options.debug,
            .seed = std::random_device()(),
            .arguments = std::move(arguments),
            .game_id = options.game.service.credentials.game_id,
            .working_directory = fs::current_path(unknown),
            .temp_directory = fs::temp_directory_path(unknown),
            .program_directory = fs::read_symlink("/proc/self/exe", unknown).parent_path()};
}

int play(Platform& platform, Host host, EngineOptions engine, const GameSettings& settings) {
    try {
        Runner runner(host, std::move(engine), settings);
        while (runner.frame()) {
            platform.wait_for_step();
        }
        return EXIT_SUCCESS;
    } catch (const FatalError& error) {
        host.dialogs.error(error.what());
        return EXIT_FAILURE;
    }
}

/// In one write, since the search for the service warns on a thread of its own.
void warn(std::string_view line) {
    std::cerr << "tolvane: " + std::string(line) + "\n";
}

/// Aims the game at the service of this machine, and begins to look for it, or to start it, while
/// the window opens. The player hears first of an old store, then of the options that do not take
/// effect; a game that finds no service ends on its first connection, with the message why.
void find_local_service(GameOptions& options, LocalServiceFinder& finder) {
    const LocalServiceOptions& local = *options.local_service;
    if (const auto hint = old_store_hint(options.data_dir, local.settings.data_dir)) {
        warn(*hint);
    }
    aim_at_service(options, finder.host(), finder.given_port(), finder.given_http_port());
    finder.begin([&local](const FoundService& found) {
        if (!found.started) {
            std::ranges::for_each(unused_options(local, found.port), warn);
        }
    });
}

} // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::optional<GameOptions> options = read_game_options(arguments, std::cout);
    if (!options) {
        return EXIT_SUCCESS;
    }
    std::optional<LocalServiceFinder> finder;
    if (options->local_service) {
        finder.emplace(*options->local_service, service_program());
        find_local_service(*options, *finder);
    }
    Platform platform("Tolvane", options->data_dir, asset("icon.svg"), default_cache_directory());
    Host host = platform.host();
    if (!finder) {
        return play(platform, host, engine_options(*options, arguments), options->game);
    }
    FindingNetwork network(host.network, *finder, host.dialogs);
    return play(platform,
                {host.system, host.canvas, host.dialogs, network, host.storage, host.audio,
                 host.advertising},
                engine_options(*options, arguments), options->game);
} catch (const std::exception& error) {
    std::cerr << "tolvane: " << error.what() << '\n';
    return EXIT_FAILURE;
}
