#include "game/runner.h"

#include "game/screens/layout.h"

namespace tolvane {

Runner::Runner(Host host, EngineOptions options, GameSettings settings) {
    start(host, std::move(options), std::move(settings));
}

bool Runner::frame() {
    Engine& engine = current->engine;
    if (engine.state == RunState::running && engine_frame(engine) == RunState::restart) {
        EngineOptions options = engine.options;
        // Or logging out and in again would replay the same drops and rewards.
        options.seed = engine.random.state;
        start(engine.host, std::move(options), current->settings);
    }
    return current->engine.state == RunState::running;
}

void Runner::start(Host host, EngineOptions options, GameSettings settings) {
    current.emplace(host, std::move(options), std::move(settings));
    // Connecting can take seconds and can end in a message box, all before the first frame.
    splash_show(current->engine);
    engine_start(current->engine);
}

} // namespace tolvane
