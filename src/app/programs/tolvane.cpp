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

void warn(std::string_view line) {
    std::cerr << "tolvane: " << line << '\n';
}

/// Aims the game at the service of this machine, which it may start, and says what the player
/// should know about it. False, after telling the player why, when there is none.
bool find_local_service(GameOptions& options, LocalServiceFinder& finder, Dialogs& dialogs) {
    const LocalServiceOptions& local = *options.local_service;
    if (const auto hint = old_store_hint(options.data_dir, local.settings.data_dir)) {
        warn(*hint);
    }
    try {
        const FoundService found = finder.find_or_start();
        if (!found.started) {
            std::ranges::for_each(unused_options(local, found.port), warn);
        }
        aim_at_service(options, found.host, found.port, found.http_port);
        return true;
    } catch (const NoLocalService& error) {
        dialogs.error(error.what());
        return false;
    }
}

} // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::optional<GameOptions> options = read_game_options(arguments, std::cout);
    if (!options) {
        return EXIT_SUCCESS;
    }
    Platform platform("Tolvane", options->data_dir, asset("icon.svg"), default_cache_directory());
    Host host = platform.host();
    if (!options->local_service) {
        return play(platform, host, engine_options(*options, arguments), options->game);
    }
    LocalServiceFinder finder(*options->local_service, service_program());
    if (!find_local_service(*options, finder, host.dialogs)) {
        return EXIT_FAILURE;
    }
    FindingNetwork network(host.network, finder, host.dialogs);
    return play(platform,
                {host.system, host.canvas, host.dialogs, network, host.storage, host.audio,
                 host.advertising},
                engine_options(*options, arguments), options->game);
} catch (const std::exception& error) {
    std::cerr << "tolvane: " << error.what() << '\n';
    return EXIT_FAILURE;
}
