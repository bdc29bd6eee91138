// The worlds in which the tests of building begin.
#pragma once

#include "support/scenario/building.h"

#include <gmock/gmock.h>

namespace tolvane {

/// One player in a world of her own, standing on the floor.
struct InWorld : testing::Test {
    InWorld();

    Scenario scenario;
    Actor& ada = scenario.join_world("Ada", "home");
};

/// Two players in one world, standing well apart.
struct SharedWorld : InWorld {
    SharedWorld();

    Actor& bob = scenario.join_world("Bob", "home");
};

} // namespace tolvane
