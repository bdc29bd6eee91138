/*
 * Tests the service at the level of connections: greeting, deadlines, cut or malformed frames,
 * requests before a login, pings and a crowd of players. Bare connections carry bytes written by
 * the test, while gamers use the client's own calls against the same service. The clock is
 * `service.now`, in microseconds. The tests move it by hand, and `pump` or `settle` lets the
 * service act on it.
 */
#include "service/party.h"
#include "service/service_process.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using wire::ToService;

struct Connections : testing::Test, LocalParty {
    // A second network on the same service, so that raw connections can sit beside the gamers of
    // `LocalParty`.
    MemoryNetwork strangers;

    Connections() { service.attach(strangers); }

    /// A connection that has sent these bytes, and nothing else.
    MemoryConnection& stranger(const Bytes& bytes) {
        strangers.connections.push_back(std::make_shared<MemoryConnection>());
        strangers.connections.back()->from_game = bytes;
        settle();
        return *strangers.connections.back();
    }
};

TEST_F(Connections, TheRightRequestIsAnsweredWithTheTimeAndTheVersion) {
    service.calendar_start = 1'800'000'000;
    const MemoryConnection& line =
        stranger(bytes_of({connection_request({}), framed({ToService::game_version, f64(1)})}));
    EXPECT_EQ(line.to_game,
              bytes_of({framed({1}), framed({56, s32(1'800'000'000)}), framed({66})}));
}

TEST_F(Connections, AnyOtherBeginningIsAnsweredWithTheDoor) {
    for (const Bytes& beginning : {connection_request({.game_id = 1}),
                                   connection_request({.handshake = {48271, 90313.5, -7205, 0}}),
                                   connection_request({}, 2.0), chars("GET / HTTP/1.1\r\n\r\n"),
                                   framed({ToService::login, 0, "Eve"})}) {
        const MemoryConnection& line = stranger(beginning);
        EXPECT_TRUE(line.closed_by_peer);
        EXPECT_EQ(line.to_game, Bytes{});
    }
    // These three bytes are not refused at once: the service waits for the rest, but not past the
    // deadline of 10 seconds, which the 11 seconds below exceed.
    const MemoryConnection& hesitant = stranger(bytes_of({u16(50), 1}));
    EXPECT_FALSE(hesitant.closed_by_peer);
    service.now += 11'000'000;
    settle();
    EXPECT_TRUE(hesitant.closed_by_peer);
}

TEST_F(Connections, EachConnectionsDeadlineIsCheckedAboutEvery15MsHoweverOftenTheUpdatesCome) {
    // Their deadlines pass one after the other, while those who came later stay.
    constexpr int late = 20;
    constexpr std::int64_t apart = 3'300;
    std::vector<std::int64_t> deadlines;
    for (int count = 0; count < late; ++count) {
        strangers.connections.push_back(std::make_shared<MemoryConnection>());
        // The pump lets the service take up this connection at the present time, from which its 10
        // seconds run. The deadlines thus lie 3.3 ms apart.
        service.pump();
        deadlines.push_back(service.now + 10'000'000);
        service.now += apart;
    }
    // The next twenty arrive a second later, so their deadlines fall after the loop below has
    // ended. They stay open and share the checks, which makes 40 connections to watch.
    service.now += 1'000'000;
    for (int count = 0; count < late; ++count) {
        strangers.connections.push_back(std::make_shared<MemoryConnection>());
    }
    service.pump();

    // Updates that come often enough to watch nearly two connections each time.
    constexpr std::int64_t step = 740;
    // Some 20 updates of 740 microseconds fit into 15 ms, so 40 connections need about two checks
    // in each. The clock starts 20 ms before the first deadline.
    service.now = deadlines.front() - 20'000;
    service.pump();
    // -1 means not seen closed yet. A connection that stays open to the end keeps it and fails the
    // check for more than 0.
    std::vector<std::int64_t> late_by(late, -1);
    while (service.now < deadlines.back() + 100'000) {
        service.now += step;
        service.pump();
        for (std::size_t index = 0; index < late; ++index) {
            if (late_by[index] < 0 && strangers.connections[index]->closed_by_peer) {
                late_by[index] = service.now - deadlines[index];
            }
        }
    }
    for (const std::int64_t lateness : late_by) {
        EXPECT_GT(lateness, 0);
        // Two updates are allowed on top of the 15 ms, which gives 16'480 microseconds.
        EXPECT_LE(lateness, 15'000 + 2 * step);
    }
}

TEST_F(Connections, AStreamCutAtEveryByteIsReadLikeTheWhole) {
    MemoryConnection& line = stranger({});
    for (const std::uint8_t byte :
         bytes_of({connection_request({}), framed({ToService::login, 0, "Eve"}),
                   framed({ToService::game_ini_write, record("w>sign", std::string(200, 'x'))})})) {
        // Assigning replaces what was there, so the pump has to take up each byte before the next
        // one arrives.
        line.from_game = {byte};
        service.pump();
    }
    EXPECT_EQ(shs_ini_game_read(guest("Adele").client, "w", "sign"), Value(std::string(200, 'x')));
}

TEST_F(Connections, BeforeALoginNothingIsObeyedOrPassedOn) {
    Gamer& adele = guest("Adele");
    shs_script_set_p2p(adele.client, adele.recorder("p2p"));
    Gamer& eve = connect();
    shs_script_set_p2p(eve.client, eve.recorder("p2p"));
    // If these were obeyed, Adele would get a call, a second session would be listed and a value
    // would exist.
    shs_p2p_send(eve.client, 1, -1);
    shs_session_create_ext(eve.client, 0, "start");
    shs_ini_game_write(eve.client, "w", "owner", "Eve");
    shs_admin_kick(eve.client, id_of(adele), "go");
    settle();
    EXPECT_EQ(adele.calls(), Texts{});
    EXPECT_EQ(shs_session_count(adele.client), 1);
    EXPECT_FALSE(shs_ini_game_exists(adele.client, "w", "owner"));

    shs_p2p_send(adele.client, 1, -1);
    settle();
    EXPECT_EQ(eve.calls(), Texts{});
    // The player reference that Eve defined before her login still holds.
    log_in(eve, "Eve", "");
    shs_p2p_send(eve.client, 1, -1);
    enter(eve, "start");
    // Empties the recorded calls, so that the count below covers message 2 alone.
    adele.calls();
    shs_p2p_send(eve.client, 2, -1);
    settle();
    EXPECT_EQ(adele.calls().size(), 1u);
}

TEST_F(Connections, ABadFrameCostsItsSenderTheConnectionAndNobodyElseAnything) {
    Gamer& adele = guest("Adele");
    shs_script_set_p2p(adele.client, adele.recorder("p2p"));
    const Bytes bad_frames[] = {
        {0},
        {0x01, 0x01, 0x01, 0x02},
        framed({ToService::login, 9, "Eve"}),
        framed({ToService::p2p, 2, 1, 3, 197}),
        framed({ToService::p2p, 2, 1, 1, 125, u16(9), chars("short")}),
        framed({ToService::game_ini_write, 1, "w>row", u32(0)}),
        framed({ToService::player_variable, 0, "name"}),
        framed({ToService::chat, u32(0), u16(500), chars("short")}),
        framed({190 + 0b101000, s32(1)}),
        framed({ToService::name_definition_first, 2, std::string(123, 'n'), 197}),
        framed({ToService::session_join, 1}),
        framed({ToService::sync_once, 0b11000011, 5, 8, 200}),
        framed({ToService::bdb_close, s32(1), s32(0), s32(9), chars("short")}),
    };
    for (const Bytes& bad_frame : bad_frames) {
        SCOPED_TRACE(testing::PrintToString(bad_frame));
        Gamer& eve = guest("Eve");
        // A valid write follows the bad frame in the same bytes. It must not be obeyed, which the
        // check on `row` after the loop shows.
        inject(eve, bytes_of({bad_frame, framed({ToService::game_ini_write, record("w>row", 1)})}));
        settle();
        EXPECT_TRUE(eve.line().closed_by_peer);
        EXPECT_EQ(shs_other_count(adele.client), 0);
        unplug(eve);
    }
    EXPECT_TRUE(shs_info_isloggedin(adele.client));
    EXPECT_FALSE(shs_ini_game_exists(adele.client, "w", "row"));
    EXPECT_EQ(adele.calls(), Texts{});
    EXPECT_TRUE(adele.windows.chat_log.empty());
}

TEST_F(Connections, RequestsThatThisServiceHasNoUseForAreNoFault) {
    Gamer& gamer = guest("Adele");
    shs_script_set_data_update_result(gamer.client, gamer.recorder("result"));
    shs_vs_end(gamer.client);
    shs_optimize_set_sending_policy(gamer.client, 1, 2);
    const int request = shs_optimize_request_data_update(gamer.client, 1, 2, "three");
    settle();
    EXPECT_EQ(gamer.calls(), Texts{"result(" + std::to_string(request) + ")"});
}

TEST_F(Connections, APingReportsTheRoundTripAndMayGoUnansweredForLong) {
    Gamer& gamer = guest("Adele");
    const auto ping_answered_after = [&](std::int64_t milliseconds) {
        service.now += 2'000'000;
        service.pump();
        gamer.frame();
        // The gamer has answered in `frame`, but the service reads that only at the next pump. The
        // time between is the round trip: 90 gives 90'000 microseconds and a ping of 90.
        service.now += milliseconds * 1000;
        service.pump();
        service.now += 2'000'000;
        settle();
        return shs_info_ping(gamer.client);
    };
    EXPECT_EQ(ping_answered_after(90), 90);
    EXPECT_EQ(ping_answered_after(900), 900);

    for (int minute = 0; minute < 30; ++minute) {
        service.now += 60'000'000;
        service.pump();
    }
    EXPECT_FALSE(gamer.line().closed_by_peer);
    // The gamer runs no frame during these 30 minutes, so whatever was sent lies unread. Three
    // bytes after 30 pumps show that pings do not pile up behind an unanswered one.
    EXPECT_EQ(gamer.line().to_game.size(), 3u);
}

TEST_F(Connections, MorePlayersThanReferencesAreStillToldApart) {
    Gamer& adele = guest("Adele");
    constexpr int crowd = 260;
    for (int count = 0; count < crowd; ++count) {
        strangers.connections.push_back(std::make_shared<MemoryConnection>());
        strangers.connections.back()->from_game = bytes_of(
            {connection_request({}), framed({ToService::login, 0, "G" + std::to_string(count)}),
             framed({ToService::player_variable, record("number", count)})});
    }
    settle();
    // Changing the first player after all the others have joined shows whether an update still
    // reaches the right one: `G0` becomes -5 and the other 259 keep their own numbers.
    strangers.connections[0]->from_game =
        framed({ToService::player_variable, record("number", -5)});
    settle();
    ASSERT_EQ(shs_other_count(adele.client), crowd);
    for (int count = 0; count < crowd; ++count) {
        const PlayerId player = shs_other_find_by_name(adele.client, "G" + std::to_string(count));
        EXPECT_EQ(shs_other_get_real(adele.client, player, "number"), count == 0 ? -5 : count);
    }
}

} // namespace
} // namespace tolvane
