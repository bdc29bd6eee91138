/*
 * Drives the client's connection through its whole life: looking up the host, trying the ports,
 * sending the opening bytes, losing the line and connecting again. The tests set the scripted
 * network to refuse, close or take few bytes, run frames, and compare the bytes that reach the
 * line with what is expected. Much of it concerns state that outlives a lost connection by
 * mistake, such as queued bytes, stored values and remembered questions.
 */
#include "support/peer/scripted_peer.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

struct Connecting : testing::Test, ScriptedPeer {
    Connecting() {
        // These numbers reappear in the opening bytes, the game id 9 first and the four handshake
        // values after it, so a swapped field would show.
        client.settings.credentials = {.game_id = 9, .handshake = {1, 2, 3, 4}};
        shs_script_set_connection_lost(client, recorder("lost"));
    }

    /// The connection request, and the game's version behind it.
    const Bytes opening =
        bytes_of({Bytes{0x32, 0x00, 0x01, 0x14, 0xAE, 0x47, 0xE1, 0x7A, 0x14, 0x00, 0x40, 0x01},
                  f64(9), f64(1), f64(2), f64(3), f64(4), 18, 65, f64(1)});
};

TEST_F(Connecting, TheRequestAndTheVersionLeaveWithTheFirstStep) {
    set_up();
    EXPECT_EQ(line().port, 25500);
    // Setting up opens the line but writes nothing; the bytes leave with the frame that follows.
    EXPECT_EQ(take_bytes(), Bytes{});
    frame();
    EXPECT_EQ(take_bytes(), opening);
    // Sending the request is not enough: the client counts as connected when the service has
    // answered.
    EXPECT_FALSE(shs_info_isconnected(client));
    EXPECT_EQ(debug_lines(), (Texts{"Sending connection request", "Connected."}));

    // A second set-up on an open line repeats the version message and opens no second connection.
    set_up();
    EXPECT_EQ(sent(), frames({{65, f64(1)}}));
    EXPECT_EQ(host.network.connections.size(), 1u);
}

TEST_F(Connecting, TriesEveryFormOfTheNameAndThenTheFallbackPort) {
    Texts asked;
    // The second form resolves to the all-zero address, which counts as no answer, so the search
    // goes on and takes the address found for the fourth form.
    host.network.resolver = [&](std::string_view name) {
        asked.emplace_back(name);
        return asked.size() == 2 ? "0.0.0.0" : asked.size() == 4 ? "192.0.2.1" : "";
    };
    host.network.closed_ports = {25500};
    client.settings.host = "a.example";
    set_up();
    EXPECT_EQ(asked,
              (Texts{"a.example", "http://a.example", "www.a.example", "http://www.a.example"}));
    EXPECT_EQ(line().address, "192.0.2.1");
    EXPECT_EQ(line().port, 110);
    // The attempt on the closed port 25500 must not leave a socket behind once port 110 has
    // answered.
    EXPECT_EQ(engine.sockets.open.size(), 1u);
}

TEST_F(Connecting, ANameWithoutAnAddressShowsAsALostConnectionEveryFrame) {
    host.network.resolver = [](std::string_view) { return ""; };
    set_up();
    frame(2);
    // Two frames give two calls of the script: the loss is reported again for as long as there is
    // no connection.
    EXPECT_EQ(calls(), Texts(2, R"(lost("Disconnect"))"));
    EXPECT_EQ(errors(), Texts{});
}

TEST_F(Connecting, AnAttemptAfterAFailedOneStartsWithTheRequest) {
    host.network.closed_ports = {25500, 110};
    set_up();
    EXPECT_THAT(debug_lines(), testing::Contains("Socket failed to connect to server!"));
    // A frame passes between the failed attempt and the next one, so anything the failure left
    // queued would show up in front of the opening.
    frame();
    host.network.closed_ports.clear();
    shs_connect(client);
    frame();
    EXPECT_EQ(take_bytes(), opening);
}

TEST_F(Connecting, AConnectionLostBeforeItsFirstBytesCanBeOpenedAgain) {
    set_up();
    // The line closes before the first frame, while the request is still waiting to go out. The
    // next attempt has to send it exactly once.
    line().closed_by_peer = true;
    frame();
    shs_connect(client);
    frame();
    EXPECT_EQ(take_bytes(), opening);
}

TEST_F(Connecting, ANewConnectionInheritsNothingFromALostOne) {
    log_in();
    // The same key is written twice and a question is asked, which gives the client values and
    // questions to remember. The writes and the question are repeated at the end of the test, on
    // the new connection.
    shs_ini_player_write(client, "a", "b", "xx");
    shs_ini_player_write(client, "a", "b", "yy");
    shs_login_player_has_account(client, "Bea");
    instance_create(engine, obj_other_player, {});
    push({136, 2, "old>name", 197});
    push_bytes({200, 16, 1});
    frame();
    // Kept in a variable because the list of connections has a newer last entry after the
    // reconnect, and this one is still to be checked.
    const auto lost = host.network.connections.back();
    lost->closed_by_peer = true;
    // Queued on a line that is already closed. These bytes must not turn up behind the new
    // opening.
    shs_ini_player_delete(client, "never", "sent");
    frame();
    EXPECT_FALSE(shs_info_isconnected(client));

    shs_connect(client);
    deliver({14, 2, 9});
    EXPECT_TRUE(lost->closed_by_game);
    EXPECT_EQ(take_bytes(), opening);
    EXPECT_TRUE(shs_info_isconnected(client));
    EXPECT_FALSE(shs_info_isloggedin(client));
    EXPECT_FALSE(shs_ini_game_exists(client, "old", "name"));
    EXPECT_EQ(instance_first(engine, obj_other_player), nullptr);

    // The old connection had already been given "yy" and the question about Bea. Both go out
    // again, so what the client remembers as sent ends with the connection.
    shs_ini_player_write(client, "a", "b", "yy");
    shs_login_player_has_account(client, "Bea");
    EXPECT_EQ(sent(), frames({{12, record("a>b", "yy")}, {23, "Bea"}}));
}

TEST_F(Connecting, TheStoredValuesOfALostConnectionNeitherLingerNorSwallowAWrite) {
    connect();
    push({12, record("pushed>before the login answer", 1)});
    deliver({14, record("w>deleted meanwhile", "aa")});
    line().closed_by_peer = true;
    // The line is closed, so this write reaches nobody. The identical write after the reconnect
    // would be dropped as unchanged if the value were still stored.
    shs_ini_game_write(client, "w", "row", "bb");
    frame();

    shs_connect(client);
    log_in();
    EXPECT_FALSE(shs_ini_player_exists(client, "pushed", "before the login answer"));
    EXPECT_FALSE(shs_ini_game_exists(client, "w", "deleted meanwhile"));
    shs_ini_game_write(client, "w", "row", "bb");
    EXPECT_EQ(sent(), frames({{14, record("w>row", "bb")}}));
}

TEST_F(Connecting, PartialSendsDeliverEveryByteOnceInOneFlush) {
    connect();
    const std::string name(40'000, 'n');
    // The flush holds 40,006 bytes. The first send takes 16,000 and leaves 24,006, the second
    // leaves 8,006, and the third takes the rest without a log line.
    line().send_limit = 16'000;
    shs_login_player_has_account(client, name);
    EXPECT_EQ(sent(), frames({{23, name}}));
    EXPECT_EQ(debug_lines(), (Texts{"24006 bytes left", "8006 bytes left"}));
}

TEST_F(Connecting, ASocketThatTakesNothingIsWaitedForAndNotLost) {
    connect();
    // A send that takes nothing is not a failure: the bytes wait and the connection stays up.
    line().send_limit = 0;
    shs_ini_player_delete(client, "a", "1");
    EXPECT_EQ(sent(), Frames{});
    EXPECT_TRUE(shs_info_isconnected(client));

    line().send_limit = 3;
    shs_ini_player_delete(client, "a", "2");
    // The message held back comes first and the order is kept, even at three bytes a send.
    EXPECT_EQ(sent(), frames({{17, "a>1"}, {17, "a>2"}}));
    EXPECT_EQ(calls(), Texts{});
}

TEST_F(Connecting, AFailedSendKeepsItsBytesForTheNextFlush) {
    connect();
    line().closed_by_peer = true;
    shs_ini_player_delete(client, "a", "1");
    frame();
    EXPECT_EQ(calls(), Texts{R"(lost("Disconnect"))"});
    // The same line works again without a new shs_connect, so the bytes of the failed send must
    // still be queued and go out once.
    line().closed_by_peer = false;
    EXPECT_EQ(sent(), frames({{17, "a>1"}}));
}

TEST_F(Connecting, BytesOfAnotherSocketChangeNothing) {
    set_up();
    // The event is put in place by hand with a socket other than the client's. shs_network has to
    // compare the sockets before it reads the bytes.
    engine.received = {socket_create(engine), framed({1})};
    shs_network(client);
    shs_step(client);
    EXPECT_FALSE(shs_info_isconnected(client));
    EXPECT_FALSE(shs_info_isresponding(client));
}

} // namespace
} // namespace tolvane
