// What one client can do to the others with messages that are all well formed.
#include "service/party.h"

#include <gtest/gtest.h>

#include <utility>

namespace tolvane {
namespace {

using wire::ToService;

// Both guests are logged in by the member initialisers, before a test body runs. `restart()`
// destroys every gamer, so a test that calls it must not use `adele` or `eve` afterwards.
struct HostileClient : testing::Test, LocalParty {
    Gamer& adele = guest("Adele");
    Gamer& eve = guest("Eve");

    // No update runs in between, so all the copies lie on the line together when the service next
    // ticks.
    void eve_repeats(int times, const Bytes& frames) {
        for (int count = 0; count < times; ++count) {
            inject(eve, frames);
        }
    }

    /// The bytes that Adele is sent in a second, while Eve sends `frames` before every update.
    std::size_t second_of_adele(const Bytes& frames = {}) {
        std::size_t bytes = 0;
        for (int count = 0; count < 60; ++count) {
            inject(eve, frames);
            // Only the service is ticked, not the whole party, so Adele's client cannot take the
            // bytes before they are counted. Both lines are emptied after each update, so neither
            // client falls behind.
            service.tick();
            bytes += std::exchange(adele.line().to_game, {}).size();
            eve.line().to_game.clear();
        }
        // A closed connection would be sent little too, and would pass the upper bounds of the
        // tests.
        EXPECT_FALSE(adele.line().closed_by_peer);
        return bytes;
    }

    const std::size_t allowance = service.settings.limits.allowance;
};

TEST_F(HostileClient, CannotFillAQueueByComingAndGoingWithLargeVariables) {
    shs_self_set(eve.client, "ballast", std::string(60'000, 'x'));
    enter(eve, "next door");
    const int next_door = shs_session_current_id(eve.client);
    // If the 60'000 bytes were sent again for each of the 1000 returns, they would come to 60 MB.
    eve_repeats(1000, bytes_of({framed({ToService::session_join, u16(0)}),
                                framed({ToService::session_join, u16(next_door)})}));
    EXPECT_LT(second_of_adele(), 2 * allowance);
    // Near the allowance, not just below it: what is left over must still flow at the full rate in
    // the next second.
    EXPECT_NEAR(second_of_adele(), allowance, allowance / 10);
}

TEST_F(HostileClient, CannotFillAQueueWithHighscoreLists) {
    // Written straight to the store, so the list has its full length, with long names, before
    // Eve's first score.
    for (int place = 0; place < service.settings.limits.highscore_entries; ++place) {
        service.hub().store.write("INSERT INTO highscores (list, name, score) VALUES (7, ?, 1)",
                                  {std::string(40, 'x')});
    }
    const Bytes score = framed({ToService::highscore_guest, s32(7), "Zed", f64(2), 0});
    EXPECT_LT(second_of_adele(score), allowance);
    eve_repeats(500, score);
    EXPECT_LT(second_of_adele(), allowance);
}

TEST_F(HostileClient, CannotKeepTheHubBusyRewritingALargeBlock) {
    const int last_byte = static_cast<int>(service.settings.limits.block) - 1;
    const std::size_t before = service.hub().store.effort();
    // A full rewrite for each of the 200 messages would cost about 200 blocks of effort, ten times
    // the bound below.
    eve_repeats(200, framed({ToService::bdb_close, s32(1), s32(last_byte), s32(1), 7}));
    service.tick();
    EXPECT_LT(service.hub().store.effort() - before, 20 * service.settings.limits.block);
}

TEST_F(HostileClient, CannotHaveAHugeMessageCopiedForEveryone) {
    service.hub().queues.limit = 10'000;
    shs_script_set_p2p(adele.client, adele.recorder(""));
    // The text is shorter than the queue limit of 10'000, and is still refused: Adele's script
    // never runs and Eve gets one error.
    shs_p2p_send(eve.client, 1, -1, {std::string(6'000, 'x')});
    settle();
    EXPECT_EQ(adele.calls(), Texts{});
    EXPECT_EQ(eve.errors().size(), 1u);
}

TEST_F(HostileClient, CannotUseUpTheLocksOfTheOthers) {
    const std::size_t limit = service.settings.limits.block_locks;
    // Runs up to and including `limit`, one request too many, so one is refused. Adele's lock then
    // brings the total to `limit + 1`: Eve's full share and her own one.
    for (std::size_t id = 0; id <= limit; ++id) {
        inject(eve, framed({ToService::bdb_open_locked, s32(static_cast<int>(id))}));
    }
    settle();
    EXPECT_EQ(eve.errors().size(), 1u);
    inject(adele, framed({ToService::bdb_open_locked, s32(-1)}));
    settle();
    EXPECT_EQ(service.hub().blocks.locked.size(), limit + 1);
}

TEST_F(HostileClient, CannotTakeAllTheConnectionsFromOneAddress) {
    service.settings.limits.connections_per_address = 1;
    restart();
    const std::pair<const char*, bool> callers[] = {{"192.0.2.7", true},
                                                    {"192.0.2.7", false},
                                                    {"192.0.2.8", true},
                                                    {"127.0.0.1", true},
                                                    {"127.0.0.1", true}};
    // Earlier callers stay connected, so the order matters: the second call from the first address
    // finds its only place taken, while the loopback address is served twice in spite of the
    // limit.
    for (const auto& [address, served] : callers) {
        EXPECT_EQ(shs_info_isresponding(connect_from(address).client), served) << address;
    }
}

} // namespace
} // namespace tolvane
