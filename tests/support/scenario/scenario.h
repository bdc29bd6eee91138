// Several whole games on headless hosts, playing together on the real service. It needs no test
// framework: what cannot be done is thrown as `std::runtime_error`. Link `scenario`.
#pragma once

#include "support/scenario/actor.h"
#include "support/service/local_service.h"

namespace tolvane {

/// The display name of the account that the service makes a moderator.
inline constexpr std::string_view moderator_name = "Mod";

class Scenario {
public:
    explicit Scenario(service::Settings settings = {});

    /// A new machine, on which the game has not been launched.
    Actor& add_actor();

    /// A new machine whose player has registered, logged in and reached the worlds menu.
    Actor& join(std::string_view name);

    /// The same, gone on into `world`, which is activated if need be.
    Actor& join_world(std::string_view name, std::string_view world);

    /// Runs frames of every game that is running, and of the service.
    void run(int frames = 1);

    /// Runs long enough for a message to reach another player and for the reply to come back.
    void settle() { run(8); }

    /// Runs until `done`. If that takes more than ten seconds of frames, throws with `what`.
    void run_until(std::string_view what, const std::function<bool()>& done);

    /// Moves every clock on at once, without running a frame.
    void skip_seconds(double seconds);

    /// What the service stores in the game INI; missing if nothing.
    Value stored(std::string_view section, std::string_view key);

    std::deque<Actor> actors;
    LocalService service;
};

} // namespace tolvane
