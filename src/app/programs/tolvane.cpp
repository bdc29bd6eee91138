// The game.
#include "app/embedded_service.h"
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

int play(Platform& platform, EngineOptions engine, const GameSettings& settings) {
    try {
        Runner runner(platform.host(), std::move(engine), settings);
        while (runner.frame()) {
            platform.wait_for_step();
        }
        return EXIT_SUCCESS;
    } catch (const FatalError& error) {
        platform.host().dialogs.error(error.what());
        return EXIT_FAILURE;
    }
}

} // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::optional<GameOptions> options = read_game_options(arguments, std::cout);
    if (!options) {
        return EXIT_SUCCESS;
    }
    // Made first and so ended last: it stores what the game sends on its way out.
    const auto service = start_or_join_service(*options);
    Platform platform("Tolvane", options->data_dir, asset("icon.svg"));
    return play(platform, engine_options(*options, arguments), options->game);
} catch (const std::exception& error) {
    std::cerr << "tolvane: " << error.what() << '\n';
    return EXIT_FAILURE;
}
