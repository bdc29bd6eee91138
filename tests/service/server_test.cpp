#include "service/server.h"
#include "service/socket_party.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using service::Failure;

struct RealServer : testing::Test, SocketParty {
    TemporaryDirectory directory;
    service::Settings settings = party_settings();
    std::optional<service::Server> server;

    RealServer() {
        settings.data_dir = directory.path;
        settings.hash_cost = service::HashCost::cheap;
        settings.limits.send_queue = 12 << 20;
        settings.limits.allowance = 1 << 30;
        start();
    }

    void start() {
        server.reset();
        port = server.emplace(settings).port();
    }

    std::string fetch(const std::string& path) {
        network.http_get("http://127.0.0.1:" + std::to_string(server->http_port()) + path);
        std::optional<HttpReply> reply;
        until([&] { return (reply = network.next_reply()).has_value(); });
        return reply.value().body;
    }

    /// Runs the frames of the newest client alone, while it sends its session that many long P2P
    /// messages, or is left alone.
    void flood_session(int count) {
        Gamer& gamer = gamers.back();
        std::list<Gamer> stalled;
        stalled.splice(stalled.end(), gamers, gamers.begin(), std::prev(gamers.end()));
        shs_script_set_p2p(gamer.client, gamer.recorder(""));
        for (; count > 0 && shs_other_count(gamer.client) > 0; --count) {
            shs_p2p_send(gamer.client, 1, -2, {std::string(60'000, 'x')});
            ASSERT_TRUE(until([&] { return !gamer.calls().empty(); }));
        }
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
    EXPECT_FALSE(std::filesystem::exists(unmade));
    member("Adele");
}

TEST_F(RealServer, StoresWhatWasSentJustBeforeItStopsAndFreesItsPort) {
    Client& before = member("Adele").client;
    for (int key = 0; key < 500; ++key) {
        shs_ini_player_write(before, "s", std::to_string(key), std::string(100, 'x'));
    }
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
    EXPECT_TRUE(until([&] { return slow.noted_calls.size() == 180; }));

    flood_session(1000);
    EXPECT_EQ(shs_other_count(adele.client), 0);
}

TEST_F(RealServer, AClientThatIsHeldBackLosesNothingEvenIfItHangsUpOrTheServiceStops) {
    settings.limits.allowance = 256 << 10;
    start();
    const auto write_and_go = [&](const std::string& section) {
        Client& client = member("Adele").client;
        for (int key = 0; key < 800; ++key) {
            shs_ini_game_write(client, section, std::to_string(key), std::string(44, '1'));
        }
        shs_logout(client);
        gamers.pop_back();
    };
    const Client& boris = guest("Boris").client;
    write_and_go("hung up");
    EXPECT_TRUE(until([&] { return boris.ini.game.values.size() == 800; }));
    EXPECT_TRUE(until([&] { return shs_other_count(boris) == 0; }));

    write_and_go("stopped");
    start();
    EXPECT_EQ(guest("Cleo").client.ini.game.values.size(), 1600u);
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
    while (boris.noted_calls.size() < accounts && echoes <= 2 * accounts) {
        shs_p2p_send(adele.client, 1, id_of(adele));
        ASSERT_TRUE(until([&] { return !adele.calls().empty(); }));
        ++echoes;
    }
    EXPECT_GT(echoes, 2 * accounts);
}

} // namespace
} // namespace tolvane
