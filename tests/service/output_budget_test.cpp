// Whom the service closes when what all its clients have yet to read passes the budget for it.
#include "service/party.h"
#include "service/service_process.h"

#include "service/hub.h"
#include "service/send.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace tolvane {
namespace {

using wire::ToService;

/// The service's end of a client that reads nothing: it holds every frame that it is written.
struct DeafLink final : service::Link {
    explicit DeafLink(std::shared_ptr<bool> its_closed) : closed(std::move(its_closed)) {}
    ~DeafLink() override {
        *closed = true;
        if (farewell) {
            std::move(held.begin(), held.end(), std::back_inserter(*farewell));
        }
    }

    void write_frames(std::vector<service::Queued>& frames) override {
        for (service::Queued& each : frames) {
            held_bytes += each->bytes.size();
            held.push_back(std::move(each));
        }
        frames.clear();
    }
    std::size_t backlog() const override { return held_bytes; }
    void discard() override {
        held.clear();
        held_bytes = 0;
    }
    /// Reads until no more than `behind` bytes are left, as a client does that is a little behind.
    void read_all_but(std::size_t behind) {
        while (held_bytes > behind) {
            held_bytes -= held.front()->bytes.size();
            held.erase(held.begin());
        }
    }

    std::shared_ptr<bool> closed;
    std::vector<service::Queued> held;
    std::size_t held_bytes = 0;
    /// Where what it still holds goes once the hub lets go of it, if anywhere, as a socket goes on
    /// sending for a while after it is closed.
    std::vector<service::Queued>* farewell = nullptr;
};

struct OutputBudget : testing::Test, LocalParty {
    static service::Settings settings() {
        service::Settings chosen = party_settings();
        chosen.limits.queued_output = 64 << 10;
        chosen.limits.chat = {1 << 20, 1e9, 1e9, 1e12, 1e12}; // The queues are the point here.
        return chosen;
    }

    OutputBudget() : LocalParty(settings()) {}

    std::size_t held() { return service.hub().queues.meter->held; }

    /// What the peers have written into frames of their own, counted one by one.
    std::size_t unsealed_in_peers() {
        std::size_t unsealed = 0;
        for (const auto& [connection, peer] : service.hub().peers) {
            unsealed += peer.unsent.frames.size();
        }
        return unsealed;
    }

    /// A guest in `world` who reads nothing. Its flag turns true once it is closed.
    /// Outlives the hub, which may close the link as it ends. `link`, if given, is set to its
    /// link, which lives until the flag turns true.
    std::shared_ptr<bool> deaf_guest(const std::string& name, const std::string& world = "w",
                                     DeafLink** link = nullptr) {
        const auto closed = std::make_shared<bool>(false);
        auto made = std::make_unique<DeafLink>(closed);
        if (link) {
            *link = made.get();
        }
        const service::ConnectionId id = hub_open(service.hub(), std::move(made), "127.0.0.1");
        hub_receive(service.hub(), id,
                    bytes_of({guest_login(name), framed({ToService::session_create, 0, world})}));
        settle();
        return closed;
    }

    void chat(Gamer& talker, int lines) {
        for (int line = 0; line < lines; ++line) {
            inject(talker, framed({ToService::chat, u32(0), std::string(8'000, 'x')}));
            settle();
        }
    }
};

TEST_F(OutputBudget, ThoseThatHeldTheMostTheLongestGoFirstAndTheOthersStay) {
    Gamer& talker = guest("Talker");
    enter(talker, "w");
    Gamer& reader = guest("Reader");
    enter(reader, "w");
    const std::size_t at_rest = held();

    const std::shared_ptr<bool> first = deaf_guest("First");
    const std::shared_ptr<bool> second = deaf_guest("Second");
    chat(talker, 4);
    service.now += 1'000'000;
    settle();
    const std::shared_ptr<bool> third = deaf_guest("Third");
    // First and Second hold the same lines; only closing both of them frees those.
    chat(talker, 4);
    EXPECT_TRUE(*first);
    EXPECT_TRUE(*second);
    EXPECT_FALSE(*third);
    EXPECT_TRUE(
        std::any_of(service.log_lines.begin(), service.log_lines.end(),
                    [](const auto& line) { return line.find("slow consumer") != line.npos; }));
    EXPECT_LE(held(), settings().limits.queued_output);

    // With two that hold, each has half the budget.
    const std::shared_ptr<bool> fourth = deaf_guest("Fourth");
    chat(talker, 9);
    service.now += 1'000'000;
    settle();
    EXPECT_TRUE(*third);
    EXPECT_TRUE(*fourth);
    EXPECT_TRUE(shs_info_isloggedin(reader.client));
    EXPECT_EQ(held(), at_rest);
}

TEST_F(OutputBudget, AClientClosedForAFullQueueLetsGoOfAllItHeldAtOnce) {
    service::Hub& hub = service.hub();
    hub.queues.limit = 32 << 10;
    hub.queues.budget = 1 << 20;
    Gamer& talker = guest("Talker");
    enter(talker, "w");
    const std::size_t at_rest = held();
    DeafLink* link = nullptr;
    const std::shared_ptr<bool> closed = deaf_guest("Deaf", "w", &link);
    std::vector<service::Queued> farewell;
    link->farewell = &farewell;
    chat(talker, 6);
    ASSERT_TRUE(*closed);
    // What it could not read would never be read, and would only crowd the others' budget.
    EXPECT_TRUE(farewell.empty());
    EXPECT_EQ(held(), at_rest);
}

TEST_F(OutputBudget, AClientThatHasReadAllGoesAfterOneThatHasLongHeldWhatItWasSent) {
    Gamer& talker = guest("Talker");
    enter(talker, "w");
    DeafLink* early_link = nullptr;
    const std::shared_ptr<bool> early = deaf_guest("Early", "e", &early_link);
    service.now += 100'000'000;
    settle();
    const std::shared_ptr<bool> hoarder = deaf_guest("Hoarder");
    chat(talker, 5);
    service.now += 1'000'000;
    settle();
    // Early has read all it was sent, and then hears only news: a player who enters its world.
    early_link->discard();
    Gamer& newcomer = guest("Newcomer");
    for (const char* name : {"a", "b", "c"}) {
        inject(newcomer,
               framed({ToService::player_variable, record(name, std::string(15'000, 'x'))}));
    }
    settle();
    enter(newcomer, "e");
    EXPECT_TRUE(*hoarder);
    EXPECT_FALSE(*early);
}

TEST_F(OutputBudget, AReaderThatIsAlwaysALittleBehindStaysWhileThoseThatNeverReadGo) {
    Gamer& talker = guest("Talker");
    enter(talker, "w");
    DeafLink* reader_link = nullptr;
    const std::shared_ptr<bool> reader = deaf_guest("Reader", "w", &reader_link);
    // Under a steady flood its link is never empty: two lines wait whenever the next comes.
    const auto next_line = [&] {
        service.now += 500'000;
        if (!*reader) {
            reader_link->read_all_but(16'000);
        }
        chat(talker, 1);
    };
    for (int line = 0; line < 40; ++line) {
        next_line();
    }
    std::vector<std::shared_ptr<bool>> deaf;
    for (const char* name : {"Deaf1", "Deaf2", "Deaf3", "Deaf4"}) {
        deaf.push_back(deaf_guest(name));
    }
    for (int line = 0; line < 12; ++line) {
        next_line();
    }
    for (const std::shared_ptr<bool>& closed : deaf) {
        EXPECT_TRUE(*closed);
    }
    EXPECT_FALSE(*reader);
}

TEST_F(OutputBudget, AClientIsNotClosedForWhatItIsSentAfterALongQuiet) {
    Gamer& talker = guest("Talker");
    enter(talker, "w");
    DeafLink* quiet_link = nullptr;
    const std::shared_ptr<bool> quiet = deaf_guest("Quiet", "w", &quiet_link);
    service.now += 100'000'000;
    settle();
    Gamer& writer = guest("Writer");
    enter(writer, "e");
    const std::shared_ptr<bool> hoarder = deaf_guest("Hoarder", "e");
    chat(writer, 6);
    service.now += 1'000'000;
    settle();
    // Quiet has read all, and then five lines come at once, which together pass the budget
    // before it could have read any of them.
    quiet_link->discard();
    const Bytes line = framed({ToService::chat, u32(0), std::string(8'000, 'x')});
    inject(talker, bytes_of({line, line, line, line, line}));
    settle();
    EXPECT_TRUE(*hoarder);
    EXPECT_FALSE(*quiet);
}

TEST_F(OutputBudget, ALinkThatNeverEmptiesKeepsFewRecordsOfWhenItWasHandedItsBytes) {
    Gamer& talker = guest("Talker");
    enter(talker, "w");
    DeafLink* link = nullptr;
    const std::shared_ptr<bool> closed = deaf_guest("Deaf", "w", &link);
    const auto deaf =
        std::find_if(service.hub().peers.begin(), service.hub().peers.end(),
                     [&](const auto& peer) { return peer.second.link.get() == link; });
    ASSERT_NE(deaf, service.hub().peers.end());
    service::Peer& peer = deaf->second;
    link->discard();
    // A short line every millisecond: a record of each would cost more than the bytes it is for.
    std::optional<std::chrono::microseconds> first_line;
    for (int line = 0; line < 1'500; ++line) {
        service.now += 1'000;
        inject(talker, framed({ToService::chat, u32(0), std::string("hi")}));
        settle();
        if (!first_line) {
            first_line = service::oldest_unsent(peer);
        }
    }
    ASSERT_FALSE(*closed);
    EXPECT_LT(peer.unsent_runs.size(), 300U);
    ASSERT_TRUE(first_line);
    EXPECT_EQ(service::oldest_unsent(peer), first_line);
}

TEST_F(OutputBudget, NewsThatWaitsCountsUntilItIsSealedOrItsConnectionCloses) {
    for (const char* name : {"One", "Two", "Three", "Four"}) {
        deaf_guest(name);
    }
    service::Hub& hub = service.hub();
    const auto closed = std::make_shared<bool>(false);
    const service::ConnectionId late =
        hub_open(hub, std::make_unique<DeafLink>(closed), "127.0.0.1");
    // Before an update, each of those online has the newcomer's notice waiting, and the newcomer
    // all that a login sends.
    hub_receive(hub, late, bytes_of({guest_login("Late")}));
    EXPECT_GT(hub.queues.unsealed, 0u);
    EXPECT_EQ(hub.queues.unsealed, unsealed_in_peers());
    hub_close(hub, late);
    EXPECT_EQ(hub.queues.unsealed, unsealed_in_peers());
    service.now += 1'000'000;
    settle();
    EXPECT_EQ(hub.queues.unsealed, 0u);
}

TEST_F(OutputBudget, AGameIniLargerThanTheBudgetCountsOnceForAllThatAreSentIt) {
    Gamer& writer = guest("Writer");
    for (const char* key : {"a", "b"}) {
        shs_ini_game_write(writer.client, "big", key, std::string(60'000, 'x'));
    }
    settle();
    const std::shared_ptr<bool> first = deaf_guest("First");
    const std::shared_ptr<bool> second = deaf_guest("Second");
    EXPECT_FALSE(*first);
    EXPECT_FALSE(*second);
    // Once, not once for each of them.
    EXPECT_LT(held(), 3u * 60'000);
}

TEST_F(OutputBudget, AChangeOfTheGameIniIsHeldOnceForAllThatAreSentIt) {
    Gamer& writer = guest("Writer");
    const std::shared_ptr<bool> first = deaf_guest("First");
    const std::shared_ptr<bool> second = deaf_guest("Second");
    const std::size_t before = held();
    shs_ini_game_write(writer.client, "big", "a", std::string(60'000, 'x'));
    settle();
    EXPECT_FALSE(*first);
    EXPECT_FALSE(*second);
    EXPECT_LT(held() - before, 2u * 60'000);
}

} // namespace
} // namespace tolvane
