/*
 * Checks how the shown position of a mover follows the positions reported for it, under the
 * policies 0 to 10 and under numbers outside that range. Two steps are involved: ticked() takes in
 * a new report, setting the end of the tick, the speeds and the start, and step() then moves the
 * shown position for one frame. Both work on a copy of the motion, so a case can be used again,
 * but the chosen policy and the host's clock stay as they were last set. The clock counts
 * microseconds, while the end of a tick is in milliseconds.
 */
#include "support/peer/scripted_peer.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct Smoothed : testing::Test, ScriptedPeer {
    Point step(int policy, MotionState motion) {
        shs_optimize_set_spc(client, policy);
        XServer_updateposition(client, motion);
        return motion.shown;
    }

    MotionState ticked(MotionState motion) {
        XServer_updatecoords(client, motion);
        return motion;
    }
};

TEST_F(Smoothed, EachPolicyMovesByItsOwnRule) {
    // The start is left at 0 while the shown position is 10, which tells apart the policies that
    // measure from one or the other. Halfway through the tick, policy 0 shows 20, half of the way
    // from 0 to 40, and policy 4 shows 25, half of the way from 10 to 40. Policies -1 and 11 leave
    // the mover at 10.
    const MotionState underway{.shown = {10, 0},
                               .target = {40, 0},
                               .speed = 2,
                               .tick_end = 400,
                               .delay = 3,
                               .speed_correction = 1,
                               .speed_up = 1,
                               .smooth_speed = 0.1};
    const struct {
        int policy;
        double progress;
        double x;
    } cases[] = {
        {0, 0.5, 20},     {0, 1, 40},    {0, 3, 40},    {1, 0.5, 20.5}, {2, 0.5, 40},
        {3, 0.5, 17.25},  {3, 3, 20.5},  {4, 0.5, 25},  {4, 3, 40},     {5, 0.5, 15},
        {5, 1.25, 10},    {5, 2, 45},    {6, 0.5, 18},  {6, 1.5, 50},   {6, 100, 66},
        {7, 0.5, 15.07},  {7, 1.2, 28},  {8, 0.5, 15},  {8, 3, 25},     {9, 0.5, 25.6},
        {10, 0.5, 13.27}, {11, 0.5, 10}, {-1, 0.5, 10},
    };
    for (const auto& [policy, progress, x] : cases) {
        // A progress of 0.5 sets the clock to 200'000 microseconds, which is 200 of the tick's 400
        // milliseconds.
        host.system.now = static_cast<std::int64_t>(progress * 400'000);
        EXPECT_NEAR(step(policy, underway).x, x, 1e-9) << policy << " at " << progress;
    }
}

TEST_F(Smoothed, ThePoliciesTellStandingTurningAndRushingMoversApart) {
    host.system.now = 50'000;
    // Direction 90 points up, towards negative y. In the second row for policy 9 the mover is
    // expected 5 frames * 2 pixels = 10 further up, and 0.4 of that way gives -4. Policy 10 walks
    // a standing mover on at its last speed, 4 of 30 pixels, but not past a target that is only 3
    // away.
    const struct {
        int policy;
        MotionState motion;
        Point shown;
    } cases[] = {
        {0, {.target = {9, 0}}, {9, 0}},
        {1, {.target = {1, 0}}, {1, 0}},
        {1, {.target = {70, 0}}, {70, 0}},
        {5, {.target = {40, 0}, .tick_end = 100, .smooth_speed = 0.4}, {14, 0}},
        {5, {.target = {40, 0}, .tick_end = 100, .smooth_speed = 0.4, .sharp_turn = true}, {13, 0}},
        {9, {.target = {10, 20}, .delay = 5, .speed_correction = 3}, {4, 8}},
        {9, {.speed = 2, .direction = 90, .delay = 5}, {0, -4}},
        {10, {.target = {0, 30}, .last_speed = 4}, {0, 4}},
        {10, {.target = {0, 3}, .last_speed = 4}, {0, 3}},
        {10, {.target = {0, 30}, .speed = 9, .last_speed = 4, .delay = 16}, {0, 12}},
        {10, {.target = {50, 0}, .speed = 1, .direction = 90}, {1.49, 0}},
        {10, {.target = {5, 0}, .speed = 1, .direction = 90, .speed_up = 10}, {0.05, -9.9}},
        {10, {.target = {0, 0}, .speed = 1, .direction = 360, .speed_up = 10}, {10.89, 0}},
    };
    // The row has to be a reference into the array, because its address less that of the array is
    // the index printed on failure.
    for (const auto& row : cases) {
        EXPECT_NEAR(length_of(step(row.policy, row.motion) - row.shown), 0, 1e-9) << &row - cases;
    }
}

TEST_F(Smoothed, UnderEveryPolicyAMoverThatStopsComesToRestOnItsTarget) {
    for (int policy = 0; policy <= 10; ++policy) {
        shs_optimize_set_spc(client, policy);
        // The target is the origin and the speed 0. All three places are less than a hundred
        // pixels away, so ticked() does not jump and the policy itself has to cover the distance,
        // within 60 frames or about one second.
        for (const Point shown : {Point{-30, 0}, Point{30, 0}, Point{-30, 30}}) {
            MotionState motion = ticked({.shown = shown, .last_speed = 4, .delay = 1});
            for (int frames = 0; frames < 60; ++frames) {
                host.system.now += 16'667;
                XServer_updateposition(client, motion);
            }
            EXPECT_LT(length_of(motion.shown), 0.01) << policy << " from " << shown.x;
        }
    }
}

TEST_F(Smoothed, AMoverThatFallsSilentIsShownWhereItWasLastReported) {
    const MotionState running{.shown = {30, 0},
                              .target = {40, 0},
                              .speed = 4,
                              .last_speed = 4,
                              .last_direction = 180, // A sharp turn, for policy 5.
                              .tick_end = 100,
                              .speed_correction = 1,
                              .smooth_speed = 0.4};
    const auto silent_for = [&](double frames) {
        MotionState motion = running;
        motion.delay = frames;
        return motion;
    };
    host.system.now = 50'000;
    for (int policy = 0; policy <= 10; ++policy) {
        // After more than fifteen silent frames, the policies 0 to 10 all go 0.4 of the way to the
        // last target: 30 + 0.4 * (40 - 30) = 34.
        EXPECT_EQ(step(policy, silent_for(16)), (Point{34, 0})) << policy;
        // Up to fifteen frames of silence, each policy keeps to its own rule.
        EXPECT_NE(step(policy, silent_for(15)), (Point{34, 0})) << policy;
    }
    // With fifteen frames, policy 9 still looks ahead at 4 + 1 = 5 pixels a frame, to 40 + 75 =
    // 115, and shows 18 + 46 = 64.
    EXPECT_EQ(step(9, silent_for(15)), (Point{0.6 * 30 + 0.4 * (40 + 5 * 15), 0}));
    EXPECT_EQ(step(11, silent_for(16)), (Point{30, 0}));

    for (int policy = 0; policy <= 10; ++policy) {
        shs_optimize_set_spc(client, policy);
        MotionState motion = ticked(running);
        double gap = 0;
        for (int frame = 1; frame <= 120; ++frame) {
            host.system.now += 16'667;
            XServer_updateposition(client, motion);
            // The exchange stores the new gap and hands back the one before. The gap may grow
            // while a policy still runs ahead of the last report, so it is compared only after
            // frame 16, when the silence has lasted long enough.
            const double last_gap = std::exchange(gap, length_of(motion.shown - motion.target));
            if (frame > 16) {
                EXPECT_LE(gap, last_gap) << policy << " in frame " << frame;
            }
        }
        EXPECT_LT(gap, 0.01) << policy;
    }
}

TEST_F(Smoothed, OnlyATargetMoreThanAHundredPixelsAwayIsJumpedTo) {
    // The distance to {60, 80} is exactly 100, which is not yet enough for a jump.
    EXPECT_EQ(ticked({.target = {60, 80}}).shown, Point{});
    const MotionState jumped = ticked({.target = {101, 0}});
    EXPECT_EQ(jumped.shown, (Point{101, 0}));
    EXPECT_EQ(jumped.start, Point{});
}

TEST_F(Smoothed, AMoverThatLagsSpeedsUpUnlessItWouldHaveToRace) {
    // The mover is shown at 0, so it lags by 40. In the first row the last leg was 20 long, the
    // lag is twice that, and the speed-up is 4 * (2 - 1) = 4. In the fifth the leg was 10, which
    // would take 4 * (4 - 1) = 12, so the start is put on the target instead.
    const struct {
        double speed;
        double last_target;
        double delay;
        double speed_up;
        double start;
    } cases[] = {
        {4, 20, 1, 4, 0},   // Twice as far behind as the last leg was long.
        {4, 20, 0, 0, 0},   // A second target in one frame.
        {4, -10, 1, 0, 0},  // Ahead of the last target.
        {1, 20, 1, 0.5, 0}, // More than thirty frames behind.
        {4, 30, 1, 0, 40},  // Would need three times its speed.
        {0, -10, 1, 0, 40}, // Standing.
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        const MotionState motion = ticked({.target = {40, 0},
                                           .speed = row.speed,
                                           .last_target = {row.last_target, 0},
                                           .last_speed = 7,
                                           .delay = row.delay,
                                           .speed_correction = 0.5});
        EXPECT_EQ(motion.speed_up, row.speed_up);
        EXPECT_EQ(motion.start.x, row.start);
        // A standing mover keeps its earlier speed, which policy 10 needs to bring it to its
        // target.
        EXPECT_EQ(motion.last_speed, row.speed == 0 ? 7 : row.speed);
        EXPECT_EQ(motion.delay, 0);
    }
}

TEST_F(Smoothed, ATickLastsOneFrameUntilASendSpeedIsChosen) {
    host.system.now = 1'000'000; // A second, in microseconds.
    EXPECT_NEAR(ticked({}).tick_end, 1000 + 1000.0 / 60, 0.001);
    for (const int setting : {3, 7, -1}) {
        shs_optimize_set_sendspeed(client, setting);
        const MotionState motion = ticked({.target = {50, 0}});
        // The three settings give the same tick of 200 milliseconds, and 50 pixels in that time
        // are 0.25 a millisecond.
        EXPECT_EQ(motion.tick_end, 1200);
        EXPECT_EQ(motion.smooth_speed, 0.25);
    }
    EXPECT_TRUE(ticked({.direction = 10, .last_direction = 350}).sharp_turn);
    EXPECT_FALSE(ticked({.direction = 10, .last_direction = 100}).sharp_turn);
}

} // namespace
} // namespace tolvane
