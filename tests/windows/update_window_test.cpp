/*
 * Checks that the update window opens only for a reported update and follows the progress that the
 * game's callbacks return. Progress is polled every 60 steps of the windows' timer, so the tests
 * line up with a poll before they count frames.
 */
#include "windows/window_user.h"

namespace tolvane {
namespace {

class Updating : public WindowsWorld {
protected:
    void report_update() {
        ada.client.updates = {.update_avaiable = true, .received_update = true};
    }

    WindowUser& ada = join();
    Windows& windows = ada.windows;
};

TEST_F(Updating, NothingHappensWithoutAnUpdateAndWithOneTheClientCannotFetchIt) {
    shs_show_update(windows);
    EXPECT_EQ(window_root(windows, wt_update), ElementId::none);
    report_update();
    EXPECT_THAT(fatal_error_of([&] { shs_show_update(windows); }),
                testing::StartsWith("shs_update_start is not supported"));
    EXPECT_FALSE(ada.is_open(wt_update));
}

TEST_F(Updating, TheBarFollowsTheProgressAndTheGameEndsOnePollAfterItIsFull) {
    double progress = 0.5;
    windows.update = {.start = [](Client&) {}, .progress = [&](Client&) { return progress; }};
    report_update();
    shs_show_update(windows);
    // Runs to the next multiple of 60: 50 frames from a timer of 130, and a full 60 from 120.
    const auto run_until_poll = [&] { frames(60 - static_cast<int>(windows.timer % 60)); };
    const Element& bar = ada.element(wt_update, "update.progress");

    run_until_poll();
    EXPECT_LT(bar.area().width(), 1);
    frames(50);
    // Half of the box's 600. The bar grows towards it over several frames, so it was still empty
    // right at the poll.
    EXPECT_EQ(bar.area().width(), 300);
    EXPECT_EQ(ada.element(wt_update, "update.progressbox").area().width(), 600);

    progress = 1;
    run_until_poll();
    // One frame short of the next poll, so the bar is full but the game still runs.
    frames(59);
    EXPECT_EQ(bar.area().width(), 600);
    EXPECT_EQ(ada.engine.state, RunState::running);
    frames(1);
    EXPECT_EQ(ada.engine.state, RunState::quit);
}

} // namespace
} // namespace tolvane
