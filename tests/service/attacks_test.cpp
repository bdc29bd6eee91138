// What no connection may do to the others, against the real program.
#include "service/service_process.h"
#include "service/socket_party.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <thread>

#include <sched.h>
#include <sys/mount.h>

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using wire::ToService;

/// The frame whole but for its last byte.
Bytes unfinished(std::size_t payload) {
    Bytes frame = framed({ToService::p2p, chars(std::string(payload, 'x'))});
    frame.pop_back();
    return frame;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Attacked : testing::Test, SocketParty {
    TemporaryDirectory directory;
    std::optional<ServiceProcess> process;

    void start(const std::vector<std::string>& options = {}) {
        port = process.emplace(directory.path, options).port;
        ASSERT_NE(port, 0) << process->errors();
    }
};

TEST_F(Attacked, UnfinishedFramesAreBoundedForAllAndEndWhenTheyStall) {
    // Freed memory is otherwise held back by the sanitiser, and could not be measured.
    setenv("ASAN_OPTIONS", "quarantine_size_mb=0", 1);
    start();
    Gamer& adele = guest("Adele");
    const std::size_t memory_before = process->memory();

    std::list<BareConnection> hoarders;
    std::list<BareConnection> nibblers;
    for (int count = 0; count < 5; ++count) {
        nibblers.emplace_back(port).send(
            bytes_of({guest_login("N" + std::to_string(count)), unfinished(100'000)}));
    }
    for (int count = 0; count < 40; ++count) {
        hoarders.emplace_back(port).send(
            bytes_of({guest_login("H" + std::to_string(count)), unfinished((2 << 20) - 64)}));
    }
    const auto sent = std::chrono::steady_clock::now();
    const auto open = [](std::list<BareConnection>& connections) {
        return std::count_if(connections.begin(), connections.end(),
                             [](BareConnection& each) { return !each.is_ended(); });
    };
    // 64 MiB hold 32 of the large ones.
    while (open(hoarders) > 32 && seconds_since(sent) < 5) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_LE(open(hoarders), 32);
    EXPECT_GE(open(hoarders), 20);
    EXPECT_EQ(open(nibblers), 5);
    const std::size_t grown = process->memory() - memory_before;
    std::cout << "memory grown by " << grown / 1e6 << " MB while 45 frames were unfinished\n";
    EXPECT_LT(grown, 100u << 20);

    // They have held their frames unfinished for ten seconds now.
    std::this_thread::sleep_for(10.5s - std::chrono::duration<double>(seconds_since(sent)));
    for (BareConnection& connection : nibblers) {
        EXPECT_TRUE(connection.is_ended_within(2));
    }
    EXPECT_EQ(open(hoarders), 0);
    EXPECT_TRUE(shs_info_isloggedin(adele.client));
    Gamer& boris = guest("Boris");
    shs_ini_game_write(adele.client, "s", "k", 5);
    EXPECT_TRUE(until([&] { return shs_ini_game_exists(boris.client, "s", "k"); }));
}

/// Connections that log in as guests and never read what they are sent.
std::list<BareConnection> deaf_guests(int port, int count, const Bytes& then = {}) {
    std::list<BareConnection> deaf;
    for (int number = 0; number < count; ++number) {
        deaf.emplace_back(port, "127.0.0.1", 4096)
            .send(bytes_of({guest_login("Deaf" + std::to_string(number)), then}));
    }
    return deaf;
}

long count_ended(std::list<BareConnection>& connections) {
    return std::count_if(connections.begin(), connections.end(),
                         [](BareConnection& each) { return each.is_ended(); });
}

TEST_F(Attacked, WhenAllQueuesAreFullThoseThatNeverReadGoAndAReaderStays) {
    start({"--queued-output", "1048576"});
    Gamer& reader = guest("Reader");
    enter(reader, "w");
    std::list<BareConnection> deaf =
        deaf_guests(port, 8, framed({ToService::session_create, 0, "w"}));
    const Bytes line = framed({ToService::chat, u32(0), std::string(60'000, 'x')});
    const auto started = std::chrono::steady_clock::now();
    int rounds = 0;
    until([&] {
        if (seconds_since(started) > 0.5 * rounds) {
            ++rounds;
            for (BareConnection& connection : deaf) {
                connection.send(line);
            }
        }
        return seconds_since(started) > 5;
    });
    // Each holds what all the others said, far more than the budget.
    EXPECT_GE(count_ended(deaf), 4);
    ASSERT_TRUE(shs_info_isloggedin(reader.client));
    Gamer& writer = guest("Writer");
    shs_ini_game_write(writer.client, "s", "k", 5);
    EXPECT_TRUE(until([&] { return shs_ini_game_exists(reader.client, "s", "k"); }));
    process->end(SIGTERM);
    EXPECT_THAT(process->errors(), HasSubstr("a slow consumer"));
}

TEST_F(Attacked, TheGameIniThatManyLoginsAreSentIsHeldOnce) {
    // Freed memory is otherwise held back by the sanitiser, and could not be measured.
    setenv("ASAN_OPTIONS", "quarantine_size_mb=0", 1);
    start({"--queued-output", std::to_string(16 << 20)});
    Gamer& adele = guest("Adele");
    constexpr int entries = 64;
    for (int number = 0; number < entries; ++number) {
        shs_ini_game_write(adele.client, "big", "k" + std::to_string(number),
                           std::string(60'000, 'x'));
    }
    Gamer& boris = guest("Boris");
    ASSERT_TRUE(until([&] { return shs_ini_game_exists(boris.client, "big", "k63"); }));
    const std::size_t memory_before = process->memory();

    std::list<BareConnection> deaf = deaf_guests(port, 12);
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(count_ended(deaf), 0);
    const std::size_t grown = process->memory() - memory_before;
    std::cout << "memory grown by " << grown / 1e6 << " MB for 12 logins sent a 3.8 MB INI\n";
    EXPECT_LT(grown, 20u << 20);
    Gamer& carl = guest("Carl");
    EXPECT_TRUE(until([&] { return shs_ini_game_exists(carl.client, "big", "k63"); }));
}

TEST_F(Attacked, ANewcomerTakesThePlaceOfWhoHasLongestBeenIdleWithoutALogin) {
    start({"--max-connections", "12"});
    BareConnection deaf(port);
    deaf.send(guest_login("Deaf")); // It will answer no ping.
    std::list<BareConnection> idlers;
    for (int count = 0; count < 11; ++count) {
        idlers.emplace_back(port).send(connection_request());
    }
    // Questions that lead to no login do not keep a place.
    const Bytes question = framed({ToService::has_account, "Nora"});
    for (int step = 0; step < 31; ++step) {
        idlers.front().send(question);
        std::this_thread::sleep_for(1s);
    }
    EXPECT_FALSE(deaf.is_ended());
    for (BareConnection& idler : idlers) {
        EXPECT_FALSE(idler.is_ended());
    }

    Gamer& newcomer = guest("Nora");
    EXPECT_TRUE(shs_info_isloggedin(newcomer.client));
    EXPECT_TRUE(idlers.front().is_ended_within(5));
    idlers.pop_front();
    for (BareConnection& idler : idlers) {
        EXPECT_FALSE(idler.is_ended());
    }
    EXPECT_FALSE(deaf.is_ended());
}

TEST_F(Attacked, GuessedPasswordsAreSlowedWhileGoodLoginsGoAhead) {
    start();
    sign_up(connect(), "Target");
    sign_up(connect(), "Bystander");
    std::atomic<int> answered = 0;
    std::atomic<bool> stop = false;
    std::thread guessing([&] {
        const Bytes guess = framed({ToService::login, 1, "Target", "a guess", 7, "at the digest"});
        std::list<BareConnection> guessers;
        for (int count = 0; count < 30; ++count) {
            guessers.emplace_back(port, "127.0.0.2").send(bytes_of({connection_request(), guess}));
        }
        const auto start = std::chrono::steady_clock::now();
        while (seconds_since(start) < 12 && !stop) {
            for (BareConnection& guesser : guessers) {
                while (const auto message = guesser.receive(0)) {
                    if (wire::ToClient{message->mid} == wire::ToClient::login_answer) {
                        ++answered;
                        guesser.send(guess);
                    }
                }
            }
            std::this_thread::sleep_for(1ms);
        }
    });
    for (const char* name : {"Target", "Bystander"}) {
        std::this_thread::sleep_for(2s);
        Gamer& gamer = connect();
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(log_in(gamer, name), 0);
        std::cout << "a login to " << name << " took " << seconds_since(asked)
                  << " s while guesses came in\n";
    }
    guessing.join();
    std::cout << answered << " guesses were answered in 12 s\n";
    EXPECT_LE(answered, 40);
    EXPECT_GE(answered, 3);
}

TEST_F(Attacked, TextsThatAreNotUtf8AndTheSystemSectionAreRefusedWithWhatIsStored) {
    start();
    Gamer& adele = guest("Adele");
    Gamer& boris = guest("Boris");
    shs_ini_game_write(adele.client, "s", "k", "kept");
    shs_ini_game_write(adele.client, "s", "k", "cut \xe2\x9c");
    shs_ini_game_write(adele.client, "s\xfe", "k", 1);
    shs_ini_player_write(adele.client, "p", "overlong \xc0\xaf", 1);
    shs_ini_game_write(adele.client, " System ", "news", "Free gems");
    shs_ini_game_write(adele.client, "SYSTEM", "version", 0);
    shs_self_set(adele.client, "surrogate \xed\xa0\x80", 1);
    shs_session_create_ext(adele.client, 0, "beyond \xf4\x90\x80\x80");
    shs_ini_game_write(adele.client, "s", "after", "\xc3\xa4 \xe2\x9c\x93");
    ASSERT_TRUE(until([&] {
        return shs_ini_game_exists(adele.client, "s", "after") &&
               shs_ini_game_exists(boris.client, "s", "after") && adele.errors().size() == 2;
    }));
    for (Gamer* gamer : {&adele, &boris}) {
        EXPECT_EQ(shs_ini_game_read(gamer->client, "s", "k"), Value("kept"));
        EXPECT_FALSE(shs_ini_game_exists(gamer->client, "s\xfe", "k"));
        EXPECT_FALSE(shs_ini_game_exists(gamer->client, " System ", "news"));
        EXPECT_FALSE(shs_ini_game_exists(gamer->client, "SYSTEM", "version"));
    }
    EXPECT_FALSE(shs_ini_player_exists(adele.client, "p", "overlong \xc0\xaf"));
    EXPECT_NE(seen(boris, adele, "surrogate \xed\xa0\x80"), Value(1));
    for (int index = 0; index < shs_session_count(boris.client); ++index) {
        EXPECT_EQ(shs_session_tag(boris.client, index).find("beyond"), std::string::npos);
    }
}

TEST_F(Attacked, AStoreOnAReadOnlyFileSystemIsNamedSo) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr)) {
        GTEST_SKIP() << "this test needs a mount namespace of its own";
    }
    const std::filesystem::path full = directory.path / "full";
    const std::filesystem::path empty = directory.path / "empty";
    ServiceProcess(full).end(SIGTERM);
    std::filesystem::create_directories(empty);
    for (const std::filesystem::path& folder : {full, empty}) {
        ASSERT_EQ(mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr), 0);
        ASSERT_EQ(
            mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
        ServiceProcess refused(folder);
        EXPECT_EQ(refused.port, 0);
        EXPECT_THAT(refused.errors(), HasSubstr("its file system is read-only")) << folder;
        umount2(folder.c_str(), MNT_DETACH);
    }
}

} // namespace
} // namespace tolvane
