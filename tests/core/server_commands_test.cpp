/*
 * Plays the server's side of a connection and checks what its commands do to the engine, to the
 * sound host and to the bytes sent back. The fixture connects in its constructor, so a test can
 * deliver a message at once. Within a test the messages act on one client and one engine, so their
 * order matters.
 */
#include "support/peer/scripted_peer.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

struct ServerCommands : testing::Test, ScriptedPeer {
    ServerCommands() { connect(); }
};

TEST_F(ServerCommands, EveryResourceBelowAThousandIsNamed) {
    engine.sounds.define(SoundId{999}, {"snd_last"});
    engine.sounds.define(SoundId{1000}, {"snd_beyond"});
    recorder("scr_first");
    engine.sprites.define(SpriteId{1}, {.name = "spr_plain", .width = 8, .height = 4});
    // The answer gives the box as top, left, right and bottom, the last two less one, so {2, 3,
    // 30, 41} goes out as 3, 2, 29, 40. The plain sprite sets neither origin nor box: its origin
    // and near corner are the 16 zero bytes, and its far corner is 8 - 1 = 7 and 4 - 1 = 3.
    engine.sprites.define(SpriteId{3}, {.name = "spr_boxed",
                                        .width = 32,
                                        .height = 48,
                                        .origin = {16, 24},
                                        .box = {{2, 3, 30, 41}}});
    const std::pair<int, Frames> cases[] = {
        {0, frames({{20, 0, s32(999), "snd_last"}})},
        {1, frames({{20, 1, s32(4), "obj_server"},
                    {20, 1, s32(5), "obj_player"},
                    {20, 1, s32(6), "obj_other_player"}})},
        {2, frames({{20, 2, s32(0), "rm_first"},
                    {20, 2, s32(1), "rm_second"},
                    {20, 2, s32(2), "rm_third"}})},
        {3, frames({{20, 3, s32(0), "scr_first"}})},
        {4, frames({{31, s32(1), "spr_plain", s32(8), s32(4), Bytes(16), s32(7), s32(3)},
                    {31, s32(3), "spr_boxed", s32(32), s32(48), s32(16), s32(24), s32(3), s32(2),
                     s32(29), s32(40)}})},
        {7, {}},
    };
    for (const auto& [kind, answer] : cases) {
        deliver({20, kind});
        EXPECT_EQ(sent(), answer) << kind;
    }
}

TEST_F(ServerCommands, SoundsThatExistArePlayedAndStopped) {
    engine.sounds.define(SoundId{2}, {"bell"});
    // Eleven messages lead to five calls. Sounds -1 and 0 are not defined, and a message that
    // names one leaves neither a call nor an error.
    for (const int operation : {0, 1, 2, 3}) {
        push({21, s32(2), operation});
        push({21, s32(-1), operation});
    }
    push({84, s32(2)});
    push({84, s32(0)});
    deliver({85});
    EXPECT_EQ(host.audio.calls,
              (Texts{"play bell", "loop bell", "stop bell", "stop bell", "stop all"}));
    EXPECT_EQ(errors(), Texts{});
}

TEST_F(ServerCommands, RoomsThatExistAreGoneTo) {
    // Each row starts in the room where the row before ended. There are rooms 0 to 2, so a step on
    // from 2 stays there, as do jumps to 3 and to the bytes 0, 0, 0, 128, the lowest 32-bit
    // integer with its low byte first.
    const std::pair<Bytes, int> cases[] = {
        {{82}, 0},
        {{80, 2, 0, 0, 0}, 2},
        {{81}, 2},
        {{80, 3, 0, 0, 0}, 2},
        {{80, 0, 0, 0, 128}, 2},
        {{82}, 1},
        {{81}, 2},
    };
    for (const auto& [command, room] : cases) {
        deliver({command});
        EXPECT_EQ(engine.room, RoomId{room}) << testing::PrintToString(command);
    }
    EXPECT_THAT(debug_lines(), testing::Contains("Server command: 2"));

    // The room is 2 before and after, so only the lost instance shows that it was begun again.
    instance_create(engine, obj_player, {});
    deliver({83});
    EXPECT_EQ(engine.room, RoomId{2});
    EXPECT_EQ(instance_first(engine, obj_player), nullptr);
}

TEST_F(ServerCommands, AnUpdateCanBeCheckedForButNotFetched) {
    EXPECT_EQ(shs_update_check(client), -1);
    deliver({65});
    EXPECT_EQ(shs_update_check(client), 1);
    deliver({66});
    EXPECT_EQ(shs_update_check(client), 0);

    const std::pair<std::string, std::function<void()>> unsupported[] = {
        {"shs_update_start", [&] { shs_update_start(client); }},
        {"shs_update_progress", [&] { shs_update_progress(client); }},
        {"shs_update_isfinished", [&] { shs_update_isfinished(client); }},
        {"File downloading", [&] { shs_request_resource(client, "a", "b", 0, 1); }},
    };
    for (const auto& [feature, call] : unsupported) {
        EXPECT_THAT(call,
                    testing::ThrowsMessage<FatalError>(testing::StrEq(
                        feature +
                        " is not supported in the Networking API version of Skeinhall Server :(")));
    }

    shs_update_apply(client);
    // The exchange puts the state back to running, so that the second call can be seen to leave it
    // alone.
    EXPECT_EQ(std::exchange(engine.state, RunState::running), RunState::quit);
    shs_update_apply(client);
    EXPECT_EQ(engine.state, RunState::running);
}

TEST_F(ServerCommands, TuningRequestsArePassedOnAndAnswered) {
    shs_script_set_data_update_result(client, recorder("result"));
    shs_optimize_set_sending_policy(client, -2, 3);
    const int first = shs_optimize_request_data_update(client, 4, -5, "key");
    const int second = shs_optimize_request_data_update(client, 0, 0, "");
    // The returned numbers are also the ones written into the two 144 frames, where they tell the
    // requests apart.
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(sent(), frames({{143, s32(-2), 3},
                              {144, s32(first), s32(4), s32(-5), "key"},
                              {144, s32(second), Bytes(10)}}));
    deliver({144, s32(-7)});
    EXPECT_EQ(calls(), Texts{"result(-7)"});
}

} // namespace
} // namespace tolvane
