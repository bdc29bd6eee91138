/*
 * Runs a real server inside the test process and talks to it over loopback TCP. Full clients come
 * from the `SocketParty` base, and bare connections take over where a test needs exact frames or
 * many senders at once. A server gets its settings when it is built, so a test that changes
 * `settings` has to call `start()` again before they count. The tests cover failures to start,
 * what outlives a stop, clients that read late, and the order in which everyone hears events.
 */
#include "service/server.h"
#include "service/service_process.h"
#include "service/socket_party.h"

#include <gtest/gtest.h>

#include <thread>

namespace tolvane {
namespace {

using service::Failure;
using wire::ToClient;
using wire::ToService;

/// Logs a guest in, takes it into the world "w", and lets index 2 of its player cache stand for
/// the world's members.
void enter_world(BareConnection& connection, const std::string& name) {
    // All three requests go out in one write, without waiting for the login to be answered.
    connection.send(bytes_of({guest_login(name), framed({ToService::session_create, 0, "w"}),
                              framed({ToService::player_definition, 2, s64(-2)})}));
    // The 10 seconds apply to each message, not to the whole entry. A current session of 0 is not
    // a world yet, so the wait goes on past it.
    while (std::optional<wire::Message> message = connection.receive(10)) {
        if (ToClient{message->mid} == ToClient::current_session && message->u16() != 0) {
            return;
        }
    }
    ADD_FAILURE() << name << " did not enter the world";
}

/// What the client hears of game INI changes and of the world's peer messages with an id below
/// `last_id`, until it has heard `count` of them.
std::vector<std::string> events_heard(BareConnection& connection, std::size_t count, int last_id) {
    std::vector<std::string> events;
    while (events.size() < count) {
        // Ten seconds of silence or a closed connection end the list early. A caller must
        // therefore check the size before it trusts the contents.
        std::optional<wire::Message> message = connection.receive(10);
        if (!message) {
            break;
        }
        if (ToClient{message->mid} == ToClient::game_ini_value) {
            // This byte comes before the key and is no part of the event, but it has to be read to
            // get at the key.
            message->u8();
            const std::string key(wire::XServer_readstring(*message));
            events.push_back(key + "=" + std::string(wire::XServer_readstring(*message)));
        } else if (ToClient{message->mid} == ToClient::p2p) {
            message->u8();
            // With a `last_id` of 200, id 199 is noted and id 250 is passed over, though it still
            // has to be received.
            if (const int id = message->u8(); id < last_id) {
                events.push_back("p2p " + std::to_string(id));
            }
        }
    }
    return events;
}

// Members go in reverse order, so the server stops before its data directory is removed. The
// clients belong to a base class and outlive both.
struct RealServer : testing::Test, SocketParty {
    TemporaryDirectory directory;
    service::Settings settings = party_settings();
    std::optional<service::Server> server;

    RealServer() {
        settings.data_dir = directory.path;
        settings.hash_cost = service::HashCost::cheap;
        // The flood test is sized against this 12,582,912: 180 messages of 60,000 characters make
        // 10,800,000 and fit, while 1000 of them make 60,000,000 and do not.
        settings.limits.send_queue = 12 << 20;
        settings.limits.allowance = 1 << 30;
        // The queues are under test here, not what one player may pass on.
        settings.limits.p2p = {1 << 20, 1e9, 1e9, 1e12, 1e12};
        start();
    }

    void start() {
        // The old server is gone before the new one opens the same data directory. `port` is then
        // read back, so that new clients connect to where the server really listens.
        server.reset();
        port = server.emplace(settings).port();
    }

    std::string fetch(const std::string& path) {
        network.http_get("http://127.0.0.1:" + std::to_string(server->http_port()) + path);
        std::optional<HttpReply> reply;
        // The reply comes some time after the request, so it is polled for. If none comes,
        // `value()` throws and the test fails.
        until([&] { return (reply = network.next_reply()).has_value(); });
        return reply.value().body;
    }

    /// Runs the frames of the newest client alone, while it sends its session that many long P2P
    /// messages, or is left alone.
    void flood_session(int count) {
        Gamer& gamer = gamers.back();
        std::list<Gamer> stalled;
        // Clients outside `gamers` get no frames from `until`, so what the service sends them goes
        // unread. Splicing moves the list's nodes, which keeps the tests' references to these
        // clients valid.
        stalled.splice(stalled.end(), gamers, gamers.begin(), std::prev(gamers.end()));
        shs_script_set_p2p(gamer.client, gamer.recorder(""));
        // Target -2 includes the sender. Waiting for its own echo keeps one message under way at a
        // time, so the queues that fill are those of the stalled clients. The loop stops early
        // once the service has dropped all the others.
        for (; count > 0 && shs_other_count(gamer.client) > 0; --count) {
            shs_p2p_send(gamer.client, 1, -2, {std::string(60'000, 'x')});
            ASSERT_TRUE(until([&] { return !gamer.calls().empty(); }));
        }
        // They go back in front, so that the newest client is still the last one at the next
        // flood.
        gamers.splice(gamers.begin(), stalled);
    }
};

TEST_F(RealServer, TellsACallerItsAddress) {
    EXPECT_EQ(fetch("/ip.php"), "127.0.0.1");
    EXPECT_EQ(fetch("/service.db"), "");
}

TEST_F(RealServer, SaysWhyItCannotStart) {
    const TemporaryDirectory other;
    const std::filesystem::path unmade = other.path / "data";
    // The first rival clashes on both ports and on the directory, yet must report the port, which
    // fixes the order of the checks. The third listens on an address reserved for documentation,
    // which this machine does not have. The last has free ports and fails on the directory alone.
    const std::pair<service::Settings, Failure> cases[] = {
        {{.port = port, .http_port = server->http_port(), .data_dir = directory.path},
         Failure::port_in_use},
        {{.port = 0, .http_port = server->http_port(), .data_dir = unmade},
         Failure::http_port_in_use},
        {{.listen = "192.0.2.1", .port = 0, .data_dir = unmade}, Failure::network},
        {{.port = 0, .http_port = 0, .data_dir = directory.path}, Failure::store_in_use},
    };
    for (const auto& [second, failure] : cases) {
        try {
            const service::Server rival(second);
            ADD_FAILURE() << "it started";
        } catch (const service::ServiceError& error) {
            EXPECT_EQ(error.failure, failure) << error.what();
        }
    }
    // A rival that fails on a port or an address must do so before it creates its data directory.
    // The login that follows shows that the running server took no harm from the four attempts.
    EXPECT_FALSE(std::filesystem::exists(unmade));
    member("Adele");
}

TEST_F(RealServer, StoresWhatWasSentJustBeforeItStopsAndFreesItsPort) {
    Client& before = member("Adele").client;
    for (int key = 0; key < 500; ++key) {
        shs_ini_player_write(before, "s", std::to_string(key), std::string(100, 'x'));
    }
    // Nothing waits for the 500 writes to be handled: the client logs out and is destroyed, and
    // the server is replaced at once. The new one asks for the very port that the old one had, so
    // it starts only if that port was given up.
    shs_logout(before);
    gamers.clear();
    settings.port = port;
    start();
    EXPECT_EQ(member("Adele").client.ini.player.values.size(), 500u);
}

TEST_F(RealServer, AKickedPlayerHearsWhyAndThenLosesTheConnection) {
    Gamer& adele = guest("Adele");
    shs_script_set_kick(adele.client, adele.recorder("kicked"));
    shs_admin_kick(member("Mona").client, id_of(adele), "enough");
    // The client keeps sending until it notices that the connection is gone. The reason must have
    // arrived by then, and just once.
    EXPECT_TRUE(until([&] {
        shs_setversion(adele.client, 1);
        return !shs_info_isconnected(adele.client);
    }));
    EXPECT_EQ(adele.calls(), Texts{"kicked(\"enough\")"});
}

TEST_F(RealServer, AClientThatReadsLateMissesNothingAndOneThatNeverReadsIsDropped) {
    Gamer& slow = guest("Slow");
    Gamer& adele = guest("Adele");
    shs_script_set_p2p(slow.client, slow.recorder(""));
    flood_session(180);
    // `noted_calls` is counted rather than `calls()`, which hands over what was noted and starts
    // afresh.
    EXPECT_TRUE(until([&] { return slow.noted_calls.size() == 180; }));

    // This flood exceeds the send queue of the stalled client, which is then dropped, and Adele is
    // left alone.
    flood_session(1000);
    EXPECT_EQ(shs_other_count(adele.client), 0);
}

TEST_F(RealServer, AClientThatIsHeldBackLosesNothingEvenIfItHangsUpOrTheServiceStops) {
    // This is 262,144 in place of the fixture's 1 << 30, so that the writes below can outrun it.
    settings.limits.allowance = 256 << 10;
    start();
    const auto write_and_go = [&](const std::string& section) {
        Client& client = member("Adele").client;
        for (int key = 0; key < 800; ++key) {
            shs_ini_game_write(client, section, std::to_string(key), std::string(44, '1'));
        }
        // The client is destroyed right after its last write, while the service may still have
        // input of its to work through.
        shs_logout(client);
        gamers.pop_back();
    };
    const Client& boris = guest("Boris").client;
    write_and_go("hung up");
    EXPECT_TRUE(until([&] { return boris.ini.game.values.size() == 800; }));
    EXPECT_TRUE(until([&] { return shs_other_count(boris) == 0; }));

    // Here the service itself stops straight after the writes. The two sections keep their keys
    // apart, so 800 + 800 values must be there after the restart.
    write_and_go("stopped");
    start();
    EXPECT_EQ(guest("Cleo").client.ini.game.values.size(), 1600u);
}

TEST_F(RealServer, GameIniChangesAndPeerMessagesReachEveryoneInOneOrderWhileManySend) {
    constexpr int players = 24;
    // The two senders use the ids 0 to 99 and 100 to 199. These must stay below the 250 of the
    // noise, so `changes` cannot go above 125.
    constexpr int changes = 100; // By each of the two who change things.
    constexpr int noise = 150;   // Peer messages from each of the others.
    std::vector<std::unique_ptr<BareConnection>> connections;
    for (int number = 0; number < players; ++number) {
        enter_world(*connections.emplace_back(std::make_unique<BareConnection>(port)),
                    "P" + std::to_string(number));
    }
    const auto change = [&](int sender) {
        const std::string name = sender == 0 ? "A" : "B";
        for (int step = 0; step < changes; ++step) {
            const int id = sender * changes + step;
            // Both senders write the same key, and each change travels with a peer message. A
            // server that passed the two kinds on by separate ways would mix up their order.
            connections[sender]->send(bytes_of(
                {framed({ToService::game_ini_write, record("w>k", name + std::to_string(step))}),
                 framed({ToService::p2p, 2, id, 0})}));
        }
    };
    const auto chatter = [&] {
        for (int step = 0; step < noise; ++step) {
            for (int number = 2; number < players; ++number) {
                connections[number]->send(framed({ToService::p2p, 2, 250, 0}));
            }
        }
    };
    {
        // Each connection is used by one thread alone, as it has no lock. The threads are joined
        // at the end of this block, before anything is read.
        std::jthread first(change, 0);
        std::jthread second(change, 1);
        std::jthread others(chatter);
    }

    // Two senders with 100 changes and 100 peer messages each make 400 events, and a sender hears
    // its own as well.
    const std::size_t expected = 4 * changes;
    const std::vector<std::string> seen_first =
        events_heard(*connections[0], expected, 2 * changes);
    ASSERT_EQ(seen_first.size(), expected);
    // Each sender's own, in the order sent.
    for (int sender = 0; sender < 2; ++sender) {
        const std::string name = sender == 0 ? "A" : "B";
        std::vector<std::string> own;
        std::vector<std::string> sent;
        for (int step = 0; step < changes; ++step) {
            sent.push_back("w>k=" + name + std::to_string(step));
            sent.push_back("p2p " + std::to_string(sender * changes + step));
        }
        // Picking one sender's events out of the mixed list keeps their order, so a lost, doubled
        // or swapped event shows up as a difference.
        std::copy_if(seen_first.begin(), seen_first.end(), std::back_inserter(own),
                     [&](const std::string& event) {
                         return std::find(sent.begin(), sent.end(), event) != sent.end();
                     });
        EXPECT_EQ(own, sent) << name;
    }
    // How the two senders interleave is left open, but everyone must have heard the same
    // interleaving.
    for (int number = 1; number < players; ++number) {
        EXPECT_EQ(events_heard(*connections[number], expected, 2 * changes), seen_first)
            << "P" << number;
    }
}

TEST_F(RealServer, OthersPlayOnWhileAPasswordIsHashed) {
    settings.hash_cost = service::HashCost::strong;
    start();
    Gamer& adele = guest("Adele");
    Gamer& boris = connect();
    shs_script_set_p2p(adele.client, adele.recorder(""));
    constexpr int accounts = 4;
    const ScriptId registered = boris.recorder("");
    for (int count = 0; count < accounts; ++count) {
        const std::string name = "Boris" + std::to_string(count);
        shs_register(boris.client, name, "secret", "secret", name + "@mail.example", registered);
    }
    // Hashing on the hub's thread would let one echo through between two registrations, at most.
    int echoes = 0;
    // The loop ends when all four registrations are answered or at the ninth echo, whichever is
    // first. Nine echoes are more than a hub that stops for each hash could let through.
    while (boris.noted_calls.size() < accounts && echoes <= 2 * accounts) {
        shs_p2p_send(adele.client, 1, id_of(adele));
        ASSERT_TRUE(until([&] { return !adele.calls().empty(); }));
        ++echoes;
    }
    EXPECT_GT(echoes, 2 * accounts);
}

} // namespace
} // namespace tolvane
