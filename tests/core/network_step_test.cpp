/*
 * Feeds the client's receiving side whole, split, shortened, unknown and oversized messages and
 * checks that only complete, known ones have an effect. Most checks compare a summary of
 * everything observable between two runs, so the runs must differ in nothing but the input. The
 * rest cover deferred scripts, the debug trace and the cost of an idle frame.
 */
#include "support/allocations.h"
#include "support/peer/scripted_peer.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

/// A client that can be asked for everything the service has made it do.
struct Listener : ScriptedPeer {
    Listener() {
        connect();
        shs_script_set_kick(client, recorder("kick"));
        shs_script_set_authentication_token_received(client, recorder("token"));
        // Assigned directly rather than through a request, so answers 2 and 52 have a script to
        // call without any request showing up in sent.
        client.login.finish_script = recorder("login");
        client.registration.finish_script = recorder("register");
        // Message 17 names this key. With no entry under it, handling that message would leave the
        // count in outcome unchanged.
        client.ini.player.values["a>b"] = 1;
    }

    std::string outcome() {
        // A braced list is evaluated from left to right. Calls and errors are therefore collected
        // before sent runs another frame.
        const Texts parts{
            testing::PrintToString(calls()),
            testing::PrintToString(errors()),
            testing::PrintToString(sent()),
            std::to_string(shs_info_isloggedin(client)),
            std::to_string(shs_time(client) > 1000),
            std::to_string(shs_ini_game_size_limit(client)),
            std::to_string(client.ini.player.values.size()),
            std::to_string(shs_ini_game_size(client)),
            std::to_string(client.shared.global.variables.size()),
            std::to_string(client.registration.login_accounts.size()),
        };
        return testing::PrintToString(parts);
    }
};

/// Each changes the outcome of a listener, and has no byte to spare.
const Frames telling_messages = frames({
    {2, 0, 3},
    {2, 2, chars("code"), 0},
    {6, record("g", 1)},
    {12, record("c>d", "text")},
    {14, record("w>row", std::string(130, 'r'))},
    {16, "Disk full"},
    {17, "a>b"},
    {23, "Bea", s32(1)},
    {35, s32(10), s32(20), u32(30)},
    {52, 1},
    {56, s32(5000)},
    {100, 7},
    {145, "secret"},
    {255, 3, "Be nice"},
});

TEST(NetworkStep, AStreamCutAtAnyByteActsLikeTheWhole) {
    // Number 9 is defined before message 14 uses it, and a bare 0 without a frame stands between
    // the two. Reading has to continue past that byte at every cut.
    Bytes stream = bytes_of({framed({136, 9, "w>owner", 123}), 0, framed({14, 9, chars("Ada")})});
    for (const Bytes& message : telling_messages) {
        stream = bytes_of({stream, framed({message})});
    }
    const auto outcome_cut_at = [&](std::size_t cut) {
        Listener listener;
        listener.push_bytes(Bytes(stream.begin(), stream.begin() + cut));
        listener.frame();
        listener.push_bytes(Bytes(stream.begin() + cut, stream.end()));
        listener.frame();
        EXPECT_EQ(shs_ini_game_read(listener.client, "w", "owner"), "Ada");
        return listener.outcome();
    };
    // A cut at 0 puts the whole stream into the second push. The reference thus runs as many
    // frames as each split run, and the frame count cannot cause a difference.
    const std::string whole = outcome_cut_at(0);
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        ASSERT_EQ(outcome_cut_at(cut), whole) << cut;
    }
}

TEST(NetworkStep, AMessageCutShortChangesNothingAndSparesTheNext) {
    const auto outcome_after = [](const Frames& messages) {
        Listener listener;
        for (const Bytes& message : messages) {
            listener.push({message});
        }
        listener.deliver({145, "the next message"});
        return listener.outcome();
    };
    const std::string untouched = outcome_after({});
    for (const Bytes& message : telling_messages) {
        SCOPED_TRACE(testing::PrintToString(message));
        Frames cut_short;
        // Builds every proper beginning of the message, from one byte up to all but the last. Each
        // is framed with its own correct length, so the stream stays in step and only the content
        // is too short.
        for (auto end = message.begin() + 1; end != message.end(); ++end) {
            cut_short.emplace_back(message.begin(), end);
        }
        EXPECT_EQ(outcome_after(cut_short), untouched);
        // The control for the check above: the complete message does change the outcome, so
        // "untouched" is not reached merely because the message does nothing visible.
        EXPECT_NE(outcome_after({message}), untouched);
    }
    // The count says 9, but only the 5 characters of "short" follow.
    EXPECT_EQ(outcome_after(frames({{254, u16(9), chars("short")}})), untouched);
}

TEST(NetworkStep, EveryIdOfTheProtocolHasAHandlerAndNoOtherHas) {
    const std::pair<int, int> unused_runs[] = {
        {0, 0},   {11, 11},   {13, 13},   {15, 15},   {31, 34},   {36, 39}, {57, 57},
        {59, 59}, {64, 64},   {67, 74},   {77, 79},   {86, 89},   {93, 93}, {95, 96},
        {99, 99}, {102, 130}, {139, 139}, {141, 143}, {146, 189},
    };
    Texts expected;
    for (const auto& [first, last] : unused_runs) {
        for (int mid = first; mid <= last; ++mid) {
            expected.push_back("Unknown mid: " + std::to_string(mid) + "; Size: 1");
        }
    }
    ScriptedPeer peer;
    peer.connect();
    for (int mid = 0; mid <= 255; ++mid) {
        // Each message is an id without content, hence "Size: 1". Ids that have a handler find too
        // little to read and stay silent, which is why no errors are expected.
        peer.push({mid});
    }
    peer.frame();
    Texts lines = peer.debug_lines();
    std::erase_if(lines, [](const std::string& line) { return !line.starts_with("Unknown mid"); });
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(peer.errors(), Texts{});
}

TEST(NetworkStep, AnAnnouncedLengthTakesNoMemory) {
    ScriptedPeer peer;
    peer.connect();
    peer.push({100, 1});
    // Announces far more than the six bytes that arrive. They stay in the buffer as an unfinished
    // message, and its capacity must not grow to the announced length.
    peer.push_bytes({0xFF, 0xFF, 0xFF, 0xFF, 14, 0});
    EXPECT_EQ(peer.sent(), frames({{100}}));
    EXPECT_EQ(peer.debug_lines(), Texts{"Bytes left: 6"});
    EXPECT_LE(peer.client.connection.inbox.receive_buffer.capacity(), 4096u);
}

TEST(NetworkStep, DeferredScriptsWaitForTheConnectionAndRunOnce) {
    ScriptedPeer peer;
    peer.set_up();
    const ScriptId later = peer.recorder("later");
    XServer_script_push(peer.client, peer.recorder("first"));
    // This script pushes another one while the queue is being run. The new one must wait for a
    // later frame, and the two frames below show that it then runs only once.
    XServer_script_push(peer.client, peer.engine.scripts.add({"push", [&](auto) {
                                                                  XServer_script_push(peer.client,
                                                                                      later);
                                                                  return Value();
                                                              }}));
    peer.frame();
    EXPECT_EQ(peer.calls(), Texts{});
    peer.deliver({1});
    EXPECT_EQ(peer.calls(), Texts{"first()"});
    peer.frame(2);
    EXPECT_EQ(peer.calls(), Texts{"later()"});
}

TEST(NetworkStep, OnlyDebugModeTracesTheTrafficAndNeverASecret) {
    const auto trace = [](bool debug_mode) {
        ScriptedPeer peer;
        peer.log_in();
        peer.engine.options.debug_mode = debug_mode;
        shs_register(peer.client, "Bea", "secret", "secret", "b@c.example", ScriptId::none);
        shs_login_set_password(peer.client, "secret");
        shs_login_execute(peer.client, ScriptId::none);
        shs_self_set(peer.client, "hp", 2.5);
        peer.push({1});
        peer.push({52, 4});
        peer.push({145, "secret"});
        peer.deliver({6, record("wind", 3)});
        return peer.debug_lines();
    };
    EXPECT_EQ(trace(false), Texts{});
    // The password and the token pass through the client in this run, yet the list has no line for
    // them. Comparing the entire list makes an added line fail the test.
    EXPECT_EQ(trace(true), (Texts{"Connected!", "Register status: 4", "Global var wind, 1",
                                  "Sending variable hp = 2.50"}));
}

TEST(NetworkStep, AFrameInWhichNothingChangedAllocatesAndSendsNothing) {
    ScriptedPeer peer;
    peer.log_in();
    instance_create(peer.engine, peer.obj_player, {64, 96});
    // Ten frames let the first sends and one-time allocations finish, and take_bytes discards
    // their output. The count is then taken right around shs_step, so allocations made by the
    // helpers stay out of it.
    peer.frame(10);
    peer.take_bytes();

    const std::size_t before = allocation_count();
    shs_step(peer.client);
    EXPECT_EQ(allocation_count(), before);
    EXPECT_EQ(peer.take_bytes(), Bytes{});
}

} // namespace
} // namespace tolvane
