// An engine on a headless host, with a log for events to write to.
#pragma once

#include "engine/engine.h"
#include "support/headless_host.h"

#include <gmock/gmock.h>

namespace tolvane {

struct EngineTest : testing::Test {
    HeadlessHost machine;
    Engine engine{machine.host()};
    std::vector<std::string> log;

    /// An event that writes `entry` to the log.
    Handler note(std::string entry) {
        return [this, entry](Instance&) { log.push_back(entry); };
    }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine_frame(engine);
        }
    }
};

} // namespace tolvane
