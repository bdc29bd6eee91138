/*
 * Covers what the client does in a frame by itself, without a call from the game for each value:
 * sharing the player's variables, working out the motion, following the room and drawing the chat.
 * The fixture logs in first, and the tests then change the engine or the switches and look at the
 * next frame's messages or state. Switches and positions carry over from one step to the next, so
 * the order within a test matters.
 */
#include "support/peer/scripted_peer.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct FrameDriver : testing::Test, ScriptedPeer {
    FrameDriver() { log_in(); }

    /// The names of the variables that the next frame sends for the first time.
    Texts new_variables() {
        Texts names;
        for (const Bytes& message : sent()) {
            if (message[0] == 3 && message[1] == 1) {
                // The message type, the kind and a two-byte length come before the name, and an
                // eight-byte number follows it. The cut is right for variables that hold a number,
                // not for text.
                names.emplace_back(message.begin() + 4, message.end() - 8);
            }
        }
        return names;
    }
};

TEST_F(FrameDriver, SimpleModeSharesTheSpriteAsFarAsTheSwitchesAllow) {
    // With the first switch off nothing is shared, although the second is on and the player has
    // just changed.
    shs_optimize_variables(client, false, true);
    Instance& player = instance_create(engine, obj_player, {});
    player.image_speed = 0;
    player.image_xscale = -1;
    EXPECT_EQ(new_variables(), Texts{});
    EXPECT_EQ(player.fields<PlayerTag>().player_id, 7);

    // The first switch alone shares these seven names; image_index needs the second one as well.
    shs_optimize_variables(client, true, false);
    EXPECT_EQ(new_variables(), (Texts{"sprite_index", "image_speed", "image_xscale", "image_yscale",
                                      "image_alpha", "image_angle", "image_blend"}));
    EXPECT_EQ(self_variable(client, "image_xscale"), -1);

    shs_optimize_variables(client, true, true);
    // The text is refused with an error, and the call changes neither switch. Had its false been
    // taken, image_index would not be sent below.
    shs_optimize_variables(client, false, "no");
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(new_variables(), Texts{"image_index"});
}

TEST_F(FrameDriver, AShortMoveWithoutSpeedIsReportedAsMotion) {
    struct Case {
        bool polyfill;
        double speed;
        Point move;
        wire::Motion reported;
    };
    // With the polyfill on and no speed, the move since the last step becomes the motion: 4 to the
    // right is speed 4 at 0 degrees, 99 down is 99 at 270. A move of 100 is too long to count as
    // motion, and a speed of its own takes precedence.
    const Case cases[] = {
        {true, 0, {0, 0}, {0, 45}},   {true, 0, {4, 0}, {4, 0}},  {true, 0, {0, 99}, {99, 270}},
        {true, 0, {100, 0}, {0, 45}}, {true, 2, {4, 0}, {2, 45}}, {false, 0, {4, 0}, {0, 45}},
    };
    Instance& player = instance_create(engine, obj_player, {});
    player.direction = 45;
    for (const Case& step : cases) {
        shs_optimize_enable_speed_polyfill(client, step.polyfill);
        player.speed = step.speed;
        // The rows build on each other: a move starts where the previous row left the player.
        player.move_to(player.position() + step.move);
        shs_step(client);
        EXPECT_EQ(client.movement.now.position, (wire::Position{player.x, player.y}));
        EXPECT_EQ(client.movement.now.motion, step.reported);
    }
}

TEST_F(FrameDriver, TheRoomVariableFollowsTheEngineUnlessAScriptNamesTheRoom) {
    room_go_to(engine, RoomId{2});
    frame();
    EXPECT_EQ(sent(), frames({{3, record("room", 2)}}));
    // The engine stays in room 2, so the 40 can come from nowhere but the script.
    shs_script_set_roomid(client, engine.scripts.add({"room", [](auto) { return Value(40); }}));
    EXPECT_EQ(sent(), frames({{3, record("room", 40)}}));
}

TEST_F(FrameDriver, TheChatIsDrawnOnlyInItsViewButTheWindowsAlways) {
    struct Case {
        bool enabled;
        int bind;
        int view;
        int chat_draws;
    };
    const Case cases[] = {{true, 0, 1, 1}, {true, 1, 1, 1}, {true, 3, 0, 0},
                          {true, 3, 1, 1}, {true, 2, 1, 0}, {false, 0, 0, 0}};
    for (const Case& draw : cases) {
        // Counters start over for each row, so a row sees the draws of its own call alone.
        windows.draws = windows.chat_draws = 0;
        windows.bind = draw.bind;
        engine.view_current = draw.view;
        // An unusual pen is set before drawing. The checks behind the loop see the last row, where
        // the chat is switched off, so the pen is reset even then.
        engine.pen = {white, 0.5, FontId{3}};
        shs_draw_toggle(client, draw.enabled);
        shs_draw(client);
        EXPECT_EQ(windows.chat_draws, draw.chat_draws);
        EXPECT_EQ(windows.draws, 1);
    }
    EXPECT_EQ(engine.pen.color, black);
    EXPECT_EQ(engine.pen.alpha, 1);
    EXPECT_EQ(engine.pen.font, FontId::standard);
}

} // namespace
} // namespace tolvane
