/*
 * Checks how peer-to-peer and chat messages are encoded, refused, decoded and passed to scripts,
 * with a client that is already logged in. Outgoing message ids are first tied to a short number
 * by message 140 and then sent under it. Incoming senders are found by the player number that
 * define_player or add_player has announced.
 */
#include "support/peer/scripted_peer.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct Messaging : testing::Test, ScriptedPeer {
    Messaging() { log_in(); }
};

TEST_F(Messaging, AP2pMessageCarriesItsTargetAndTypedValues) {
    shs_p2p_send(client, 3, 0, {"64", "128", 22});
    shs_p2p_send(client, 255, -2);
    shs_p2p_send(client, 1, 0, std::vector<Value>{3.5});
    // Id 0 is defined as number 2 once and reused by the third send, while -2 gets number 3 and
    // travels as eight bytes, lowest first. Short text is marked by 120 plus its length, so "64"
    // starts with 122. Small whole numbers are 192 plus the value, so 22 becomes 214.
    EXPECT_EQ(sent(), frames({{140, 2, s64(0)},
                              {22, 2, 3, 3, 122, chars("64"), 123, chars("128"), 214},
                              {140, 3, 254, 255, 255, 255, 255, 255, 255, 255},
                              {22, 3, 255, 0},
                              {22, 2, 1, 1, 8, 7}}));

    // Setting slot 2 makes the count 3. Slot 1 is not set here and still holds "128" from the
    // first send, although shorter messages went out in between.
    XServer_p2p_set_real(client, 2, 1);
    XServer_p2p_set_string(client, 0, "");
    XServer_p2p_send(client, 4, 0);
    EXPECT_EQ(sent(), frames({{22, 2, 4, 3, 120, 123, chars("128"), 193}}));
}

TEST_F(Messaging, AP2pMessageThatCannotTravelLeavesNoTrace) {
    shs_p2p_send(client, 1, 0, std::vector<Value>(17, 1));
    shs_p2p_send(client, 256, 0, {1});
    shs_p2p_send(client, 1, 0, {1, std::string(65'536, 'x')});
    XServer_p2p_set_real(client, 16, 1);
    XServer_p2p_set_real(client, -1, 1);
    // The five refusals are 17 values where 16 fit, a target beyond one byte, an oversized text,
    // and slots 16 and -1. Afterwards id 0 still gets number 2 and the value count is 0, so
    // nothing of them was kept.
    EXPECT_EQ(errors().size(), 5u);
    EXPECT_EQ(sent(), Frames{});

    shs_p2p_send(client, 1, 0);
    shs_p2p_send(client, 1, 0, std::vector<Value>(16, 1));
    EXPECT_EQ(sent(), frames({{140, 2, s64(0)}, {22, 2, 1, 0}, {22, 2, 1, 16, Bytes(16, 193)}}));
}

TEST_F(Messaging, AReceivedP2pMessageGoesToTheScriptWithItsKindsKept) {
    // This id needs more than the 53 bits of precision of a double, so its exact digits in the
    // call below show that it stays an integer.
    define_player(2, (PlayerId{1} << 60) + 1);
    deliver({22, 2, 3, 0});
    EXPECT_EQ(
        errors(),
        Texts{
            "Received a P2P message, but no script is set to handle P2P messages. shs_script_set_p2p(script) should be called before any P2P messages are received."});

    shs_script_set_p2p(client, recorder("p2p"));
    push({22, 2, 3, 3, 122, chars("64"), 8, 7, 214});
    // Number 9 was never defined, so the sender is given as 0 and the message still arrives.
    deliver({22, 9, 8, 0});
    EXPECT_EQ(calls(), (Texts{R"(p2p(3, 1152921504606846977, "64", 3.50, 22))", "p2p(8, 0)"}));

    deliver({22, 9, 1, 255, Bytes(255, 193)});
    // 255 values plus message id and sender make 257 arguments, hence 256 commas. The limit of 16
    // applies to sending only.
    EXPECT_EQ(std::ranges::count(calls().at(0), ','), 256);
}

TEST_F(Messaging, ChatLinesAreLoggedUnderTheirSendersNames) {
    shs_script_set_chat_receive(client, recorder("chat"));
    add_player(2, 30, "Bea");
    // 65534 is logged without its name although it has one, and 65535 is logged as SERVER although
    // it never joined.
    add_player(3, 65534, "Hidden");
    define_player(4, 65535);
    push({10, 2, s32(65280), "hi"});
    push({10, 3, s32(0), "psst"});
    push({10, 4, s32(-1), "restart"});
    deliver({10, 5, s32(0), "who?"});

    Texts logged;
    for (const ChatLine& line : windows.chat_log) {
        logged.push_back(line.sender_name + ":" + line.text);
    }
    EXPECT_EQ(logged, (Texts{"Bea:hi", ":psst", "SERVER:restart", ":who?"}));
    EXPECT_EQ(calls(), (Texts{R"(chat(30, "hi", 65280))", R"(chat(65534, "psst", 0))",
                              R"(chat(65535, "restart", -1))", R"(chat(0, "who?", 0))"}));
    const auto& fields = instance_first(engine, obj_other_player)->fields<OtherPlayerFields>();
    EXPECT_EQ(fields.last_chat_message, "hi");
    // 65280 is 255 * 256, which is pure green because red takes the lowest byte. For the same
    // reason rgb(1, 2, 3) leaves below as 1, 2, 3, 0.
    EXPECT_EQ(fields.last_chat_color, rgb(0, 255, 0));
    EXPECT_EQ(fields.last_chat_time, clock_milliseconds(engine));

    XServer_chat_set_mode(client, true);
    XServer_chat_send_message(client, "yo", rgb(1, 2, 3));
    EXPECT_EQ(sent(), frames({{11, 1}, {10, 1, 2, 3, 0, "yo"}}));
}

} // namespace
} // namespace tolvane
