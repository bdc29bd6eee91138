/*
 * Feeds the client the messages that concern the connection itself, such as acceptance, pings, the
 * clock, errors and a kick, and checks what its status functions then report. The fixture does not
 * connect by itself, so each test picks how far the connection has come before its first message.
 */
#include "support/peer/scripted_peer.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct ServiceMessages : testing::Test, ScriptedPeer {};

TEST_F(ServiceMessages, AnyBytesConnectButOnlyAcceptanceCountsAsResponding) {
    set_up();
    deliver({60});
    EXPECT_TRUE(shs_info_isconnected(client));
    EXPECT_FALSE(shs_info_isresponding(client));
    deliver({1});
    EXPECT_TRUE(shs_info_isresponding(client));
}

TEST_F(ServiceMessages, EachPingIsAnsweredOnceInTheSameFrame) {
    connect();
    // The ping is three times the byte, plus 768 for message 101: 3 * 255 = 765, and 768 + 765 =
    // 1533. The answer is the same two bytes for both messages, the second being 100.
    const std::array<int, 3> pings[] = {
        {100, 255, 765}, {100, 0, 0}, {101, 0, 768}, {101, 255, 1533}};
    for (const auto& [mid, byte, ping] : pings) {
        deliver({mid, byte});
        EXPECT_EQ(shs_info_ping(client), ping);
        EXPECT_EQ(take_bytes(), (Bytes{0x02, 0x64}));
    }
}

TEST_F(ServiceMessages, TheServiceClockRunsOnFromWhatWasLastSent) {
    connect();
    // The host counts microseconds and shs_time() seconds, so 2'500'000 more adds 2.5.
    host.system.now = 5'000'000;
    EXPECT_EQ(shs_time(client), 5);
    deliver({56, s32(1'000'000)});
    EXPECT_DOUBLE_EQ(shs_time(client), 1'000'000);
    host.system.now += 2'500'000;
    EXPECT_DOUBLE_EQ(shs_time(client), 1'000'002.5);
}

TEST_F(ServiceMessages, HidingErrorsSilencesAllButAFatalMessage) {
    connect();
    push({16, "Disk full"});
    push({97, u32(1), u32(2)});
    push({98});
    push({139, 1, 2});
    deliver({99});
    EXPECT_EQ(errors(), Texts{"SERVER ERROR: Disk full"});
    // The size counts the message number too, so 139 with two bytes after it has size 3.
    EXPECT_EQ(debug_lines(), (Texts{"Unknown mid: 139; Size: 3", "Unknown mid: 99; Size: 1"}));

    shs_debug_hide_errors(client);
    push({16, "Disk full"});
    deliver({99});
    EXPECT_EQ(errors(), Texts{});
    EXPECT_EQ(debug_lines(), Texts{});
    try {
        deliver({254, "Closed for good"});
        ADD_FAILURE() << "the game went on";
    } catch (const FatalError& error) {
        EXPECT_STREQ(error.what(), "Closed for good");
    }
}

TEST_F(ServiceMessages, AKickLogsOutAtOnceAndLeavesTheConnectionOpen) {
    log_in();
    shs_script_set_kick(client, recorder("kick"));
    instance_create(engine, obj_other_player, {});
    EXPECT_EQ(shs_status(client), 1);

    // This value is set just before the kick and must not go out afterwards, while the ping behind
    // the kick is still answered.
    shs_self_set(client, "unsent", 1);
    push({255, 3, "Be nice"});
    push({100, 2});
    EXPECT_EQ(sent(), frames({{255}, {100}}));
    EXPECT_EQ(calls(), Texts{R"(kick("Be nice"))"});
    EXPECT_EQ(shs_status(client), 3);
    EXPECT_FALSE(shs_info_isloggedin(client));
    EXPECT_TRUE(shs_info_isconnected(client));
    EXPECT_EQ(instance_first(engine, obj_other_player), nullptr);
}

} // namespace
} // namespace tolvane
