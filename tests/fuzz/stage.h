// The moment at which the game's and the service's inputs begin: Mod, Bob and Ada have come, in
// this order, into a world with some blocks. Playing that through takes far too long to do for
// every input, so it is played once, and the targets start from a recording.
#pragma once

#include "support/peer/bytes.h"
#include "support/scenario/scenario.h"

namespace tolvane {

inline constexpr const char* stage_world = "home";

/// With a moderator, and a few achievements, statistics and highscore lists.
service::Settings stage_settings();

/// What crossed the wire on the way to that moment.
struct Prologue {
    Bytes mod_sent;
    Bytes bob_sent;
    Bytes ada_greeted;   ///< What she received before she asked to log in,
    Bytes ada_logged_in; ///< before she asked for the world,
    Bytes ada_entered;   ///< and since.
};

/// Recorded at the first call.
const Prologue& prologue();

struct Stage {
    Stage();

    Prologue recorded;
    Scenario scenario{stage_settings()};
    Actor& mod = scenario.add_actor();
    Actor& bob = scenario.add_actor();
    Actor& ada = scenario.add_actor();
};

} // namespace tolvane
