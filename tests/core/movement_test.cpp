/*
 * Checks when the own movement is sent and how another player's movement is rebuilt from full and
 * compact messages. Compact messages have ids from 190 up, with flag bits added to tell which
 * fields follow. Both directions leave out what the receiver can work out, so the tests depend on
 * the exact number of frames between steps.
 */
#include "support/peer/scripted_peer.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct Movement : testing::Test, ScriptedPeer {
    /// Sets the own movement as simple mode does, and runs a frame.
    Frames move(Point position, double speed, double direction) {
        shs_self_set(client, "x", position.x);
        shs_self_set(client, "y", position.y);
        shs_self_set(client, "direction", direction);
        shs_self_set(client, "speed", speed);
        return sent();
    }
};

TEST_F(Movement, TheFirstSendWaitsForTheLoginAndCarriesEverything) {
    connect();
    EXPECT_EQ(move({100, 200}, 3, 90), Frames{});
    push({2, 1});
    // Movement set before the login is held back and leaves complete after it, behind the room. It
    // is not stored as ordinary variables, so "x" reads as missing.
    EXPECT_EQ(sent(), frames({{3, record("room", 0)}, {190 + 0b1101'10, 100, 200, 75}}));
    EXPECT_TRUE(self_variable(client, "x").is_missing());
}

TEST_F(Movement, PredictableMotionIsSentEveryFourthFrameAndAnyOtherAtOnce) {
    log_in();
    Point position{100, 200};
    const Point stride = offset_towards(45, 4);
    move(position, 4, 45);
    // Three predictable frames are skipped and the fourth is sent. Four strides of 4 at 45 degrees
    // add about 11.3 to x and take the same from y, so (100, 200) is sent as 111, 189.
    for (int skipped = 0; skipped < 3; ++skipped) {
        position = position + stride;
        EXPECT_EQ(move(position, 4, 45), Frames{});
    }
    position = position + stride;
    EXPECT_EQ(move(position, 4, 45), frames({{190 + 0b1101'00, 111, 189}}));

    // The jump takes x from about 111.3 to 120.3. Only x differs from the prediction, so it
    // travels alone as 120.
    position.x += 9;
    shs_optimize_set_max_skip(client, 0);
    EXPECT_EQ(move(position, 4, 45), frames({{190 + 0b0100'00, u16(120)}}));
    EXPECT_EQ(move(position, 0, 45), frames({{190 + 0b0000'01, 128}}));
    // Even with a maximum skip of 0, a player at rest who has not changed sends nothing.
    EXPECT_EQ(move(position, 0, 45), Frames{});
}

TEST_F(Movement, ACompactMessageBuildsOnTheLastTargetAndMeasuresTheLag) {
    log_in();
    shs_optimize_set_spc(client, 99);
    add_player(2, 30, "Bea");
    const MotionState& motion = client.players.find(30)->motion;
    deliver({4, 2, s32(-500), s32(70'000), 143, 4, 76});
    frame(3);
    deliver({190 + 0b1000'00, 2, s32(-480)});
    EXPECT_EQ(motion.last_target, (Point{-500, 70'000}));
    EXPECT_EQ(motion.target, (Point{-480, 70'000}));
    EXPECT_EQ(motion.speed, 3);
    // The new x is 20 further on and four frames have passed since the full message, so the
    // correction is 5 a frame. The compact message carries no y, which is taken from the last
    // target.
    EXPECT_EQ(motion.speed_correction, 20.0 / 4);
    // Reading "x" still gives -500, the value of the full message, and not the newer target.
    EXPECT_EQ(shs_other_get_real(client, 30, "x"), -500);
    EXPECT_EQ(shs_other_get_real(client, 30, "speed"), 0);
    EXPECT_EQ(shs_other_get_real(client, 30, "direction"), 100);

    deliver({4, 2, s32(-470), s32(70'000), 128, 0, 0});
    EXPECT_EQ(motion.speed_correction, 5);
    push({190, 2});
    deliver({253, 2});
    EXPECT_EQ(motion.speed_correction, 0);
    EXPECT_EQ(motion.shown, Point{});
}

} // namespace
} // namespace tolvane
