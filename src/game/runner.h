// Runs the game frame by frame, and makes it anew whenever it asks for a restart.
#pragma once

#include "game/game.h"

namespace tolvane {

class Runner {
public:
    /// Starts the game, which connects to the service. A `FatalError` passes through, here and in
    /// `frame`.
    explicit Runner(Host host, EngineOptions options = {}, GameSettings settings = {});

    /// Runs one frame. False once the game has ended for good; further calls do nothing.
    bool frame();

    /// The current run. A restart ends it, so do not keep the reference across frames.
    Game& game() { return *current; }

private:
    void start(Host host, EngineOptions options, GameSettings settings);

    std::optional<Game> current;
};

} // namespace tolvane
