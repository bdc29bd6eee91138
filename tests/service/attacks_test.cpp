// What no connection may do to the others, against the real program.
#include "service/service_process.h"
#include "service/socket_party.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <ranges>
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

/// A text among the values of a P2P message, in the form that holds any length.
Bytes text_value(const std::string& text) {
    return bytes_of({wire::SendType::long_text, text});
}

/// A P2P message of number 1 to the sender's session: 2 is a player reference that the sender has
/// not defined, which stands for 0.
Bytes p2p_to_session(const Bytes& values, int count) {
    return framed({ToService::p2p, 2, 1, count, values});
}

/// A one-time sync of object 9 at (0, 0), standing still, with up to two variables.
Bytes sync_once(const Bytes& variables = {}, int count = 0) {
    return framed({ToService::sync_once, 0xc0 | count, 9, 0x08, variables});
}

Bytes chat_line(const std::string& text) {
    return framed({ToService::chat, u32(0xffffff), text});
}

/// Tells the receiver that what was sent before it has been handled.
Bytes mark(int number) {
    return framed({ToService::player_variable, record("mark", number)});
}

/// The error lines that reach `connection` before it has heard nothing for a second.
Texts errors_heard(BareConnection& connection) {
    Texts heard;
    while (std::optional<wire::Message> message = connection.receive(1)) {
        if (wire::ToClient{message->mid} == wire::ToClient::server_error) {
            heard.emplace_back(wire::XServer_readstring(*message));
        }
    }
    return heard;
}

int count_of(const Texts& texts, const std::string& text) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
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
        deaf_guests(port, 40, framed({ToService::session_create, 0, "w"}));
    // As long and as often as the service passes chat lines on: more than the system's buffers of
    // each socket take.
    const Bytes line = framed({ToService::chat, u32(0), std::string(8'000, 'x')});
    const auto started = std::chrono::steady_clock::now();
    int rounds = 0;
    until([&] {
        if (seconds_since(started) > 0.25 * rounds) {
            ++rounds;
            for (BareConnection& connection : deaf) {
                connection.send(line);
            }
        }
        return seconds_since(started) > 6;
    });
    // Each holds what all the others said, and together far more than the budget.
    EXPECT_GE(count_ended(deaf), 1);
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

TEST_F(Attacked, ANewcomerTakesThePlaceOfWhoHasLongestBeenWithoutALogin) {
    start({"--max-connections", "12"});
    BareConnection deaf(port);
    deaf.send(guest_login("Deaf")); // It will answer no ping.
    std::list<BareConnection> idlers;
    for (int count = 0; count < 11; ++count) {
        idlers.emplace_back(port).send(connection_request());
    }
    // Neither questions, nor logins that are refused, nor logins left again keep a place.
    const Bytes question = framed({ToService::has_account, "Nora"});
    const Bytes refused_login = framed({ToService::login, 0, ""});
    for (int step = 0; step < 31; ++step) {
        idlers.front().send(question);
        int place = 0;
        for (BareConnection& idler : idlers | std::views::drop(1)) {
            const std::string name = "Brief" + std::to_string(++place);
            idler.send(place <= 5 ? refused_login
                                  : bytes_of({framed({ToService::login, 0, name}),
                                              framed({ToService::logout})}));
            idler.is_ended(); // Reads what a login brought.
        }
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
    std::list<BareConnection> newcomers;
    for (std::size_t count = 0; count < idlers.size(); ++count) {
        newcomers.emplace_back(port).send(connection_request());
    }
    for (BareConnection& idler : idlers) {
        EXPECT_TRUE(idler.is_ended_within(5));
    }
    for (BareConnection& later : newcomers) {
        EXPECT_FALSE(later.is_ended());
    }
    EXPECT_FALSE(deaf.is_ended());
}

/// Connections that guess the passwords of the accounts, which they take in turn, each again as
/// soon as it hears its answer, until they are destroyed.
class Guessers {
public:
    Guessers(int port, const std::vector<std::string>& addresses,
             const std::vector<std::string>& accounts)
        : thread([this, port, addresses, accounts] { guess(port, addresses, accounts); }) {}
    ~Guessers() {
        stop = true;
        thread.join();
    }

    std::atomic<int> answered = 0;

private:
    void guess(int port, const std::vector<std::string>& addresses,
               const std::vector<std::string>& accounts) {
        std::vector<Bytes> guesses;
        for (const std::string& account : accounts) {
            guesses.push_back(
                framed({ToService::login, 1, account, "a guess", 7, "at the digest"}));
        }
        std::list<std::pair<BareConnection, const Bytes*>> guessers;
        for (const std::string& address : addresses) {
            auto& [guesser, guess] = guessers.emplace_back(
                std::piecewise_construct, std::forward_as_tuple(port, address),
                std::forward_as_tuple(&guesses[guessers.size() % guesses.size()]));
            guesser.send(bytes_of({connection_request(), *guess}));
        }
        while (!stop) {
            for (auto& [guesser, guess] : guessers) {
                while (const auto message = guesser.receive(0)) {
                    if (wire::ToClient{message->mid} == wire::ToClient::login_answer) {
                        ++answered;
                        guesser.send(*guess);
                    }
                }
            }
            std::this_thread::sleep_for(1ms);
        }
    }

    std::atomic<bool> stop = false;
    std::thread thread;
};

/// `count` addresses that begin with `prefix`, such as "127.0.1.".
std::vector<std::string> addresses(const std::string& prefix, int count) {
    std::vector<std::string> all;
    for (int number = 1; number <= count; ++number) {
        all.push_back(prefix + std::to_string(number));
    }
    return all;
}

/// How long a wrong password for the account from `address` waits for its answer, if it comes
/// within `seconds`.
std::optional<double> wrong_password_wait(int port, const std::string& address,
                                          const std::string& account, double seconds = 5) {
    BareConnection connection(port, address);
    connection.send(connection_request());
    const auto asked = std::chrono::steady_clock::now();
    connection.send(framed({ToService::login, 1, account, "a slip", 7, "of the digest"}));
    while (seconds_since(asked) < seconds) {
        const auto message = connection.receive(seconds - seconds_since(asked));
        if (message && wire::ToClient{message->mid} == wire::ToClient::login_answer) {
            return seconds_since(asked);
        }
    }
    return std::nullopt;
}

TEST_F(Attacked, GuessedPasswordsAreSlowedWhileGoodLoginsGoAhead) {
    start();
    sign_up(connect(), "Target");
    sign_up(connect(), "Bystander");
    const auto begun = std::chrono::steady_clock::now();
    std::optional<Guessers> guessers(std::in_place, port, std::vector<std::string>(30, "127.0.0.2"),
                                     std::vector<std::string>{"Target"});
    for (const char* name : {"Target", "Bystander"}) {
        std::this_thread::sleep_for(2s);
        Gamer& gamer = connect();
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(log_in(gamer, name), 0);
        std::cout << "a login to " << name << " took " << seconds_since(asked)
                  << " s while guesses came in\n";
    }
    std::this_thread::sleep_for(12s - std::chrono::duration<double>(seconds_since(begun)));
    const int answered = guessers->answered;
    guessers.reset();
    std::cout << answered << " guesses were answered in 12 s\n";
    EXPECT_LE(answered, 40);
    EXPECT_GE(answered, 3);
}

TEST_F(Attacked, AMistakeFromElsewhereIsAnsweredSoonDuringAGuessingAttackAndAtOnceAfterIt) {
    start();
    // Enough accounts that the guesses at each of them together come faster than any one may.
    const std::vector<std::string> targets = {"Target1", "Target2", "Target3",
                                              "Target4", "Target5", "Target6"};
    for (const std::string& name : targets) {
        sign_up(connect(), name);
    }
    sign_up(connect(), "Bystander");
    std::optional<Guessers> guessers(std::in_place, port, addresses("127.0.1.", 30), targets);
    std::this_thread::sleep_for(4s);
    const std::optional<double> during = wrong_password_wait(port, "127.0.2.1", "Bystander");
    // Its owner is answered ahead of those who guess at it.
    const std::optional<double> owner = wrong_password_wait(port, "127.0.2.3", "Target1");
    std::this_thread::sleep_for(1s);
    std::cout << guessers->answered << " guesses were answered in about 6 s\n";
    guessers.reset();
    std::this_thread::sleep_for(1s);
    const std::optional<double> after = wrong_password_wait(port, "127.0.2.2", "Bystander");
    ASSERT_TRUE(during && owner && after);
    std::cout << "a mistake waited " << *during << " s during the attack (" << *owner
              << " s at an attacked account) and " << *after << " s after it\n";
    EXPECT_LT(*during, 2);
    EXPECT_LT(*owner, 3);
    EXPECT_LT(*after, 1);
}

/// A wrong password for Target from each of `guessing`, on connections kept in `guessers`.
void guess_from(std::list<BareConnection>& guessers, int port,
                const std::vector<std::string>& guessing) {
    const Bytes guess = framed({ToService::login, 1, "Target", "a guess", 7, "at the digest"});
    for (const std::string& address : guessing) {
        guessers.emplace_back(port, address).send(bytes_of({connection_request(), guess}));
    }
}

/// How long a right password for `name` from a new connection waits for its answer.
double login_wait(SocketParty& party, const std::string& name) {
    Gamer& player = party.connect();
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(party.log_in(player, name), 0);
    return seconds_since(asked);
}

TEST_F(Attacked, ALoginFromAnAddressWithoutWrongGuessesGoesAheadOfTheGuessersHashes) {
    start();
    for (const char* name : {"Target", "Probe", "Player"}) {
        sign_up(connect(), name);
    }
    const std::vector<std::string> guessing = addresses("127.0.1.", 60);
    std::list<BareConnection> guessers;
    guess_from(guessers, port, guessing);
    // Its hash comes after theirs, which have all been found wrong once it is in.
    EXPECT_EQ(log_in(connect(), "Probe"), 0);
    guess_from(guessers, port, guessing);
    const double wait = login_wait(*this, "Player");
    std::cout << "a login took " << wait << " s behind 60 guesses\n";
    EXPECT_LT(wait, 1);
}

TEST_F(Attacked, ALoginGoesAheadOfTheFirstGuessesOfFreshAddressesOnceSomeAreFoundWrong) {
    start();
    for (const char* name : {"Target", "Player"}) {
        sign_up(connect(), name);
    }
    std::list<BareConnection> guessers;
    guess_from(guessers, port, addresses("127.0.2.", 150));
    std::this_thread::sleep_for(1s); // Until all of them are in, and a few have been hashed.
    const double wait = login_wait(*this, "Player");
    std::cout << "a login took " << wait << " s behind the first guesses of 150 addresses\n";
    EXPECT_LT(wait, 1);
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

TEST_F(Attacked, TextsThatAreNotUtf8AreNotPassedOn) {
    start();
    Gamer& adele = guest("Adele");
    shs_script_set_p2p(adele.client, adele.recorder("p2p"));
    BareConnection eve(port);
    eve.send(guest_login("Eve"));
    const std::string cut = "cut \xe2\x9c";
    const std::string whole = "\xc3\xa4 \xe2\x9c\x93";
    eve.send(bytes_of({framed({ToService::player_variable, record("title", cut)}),
                       p2p_to_session(bytes_of({text_value("fine"), text_value(cut)}), 2),
                       chat_line(cut), framed({ToService::global_variable, record("news", cut)}),
                       sync_once(record("label", cut), 1),
                       framed({ToService::player_variable, record("motto", whole)})}));
    ASSERT_TRUE(until([&] {
        return shs_other_get_string(adele.client, shs_other_find(adele.client, 0), "motto") ==
               whole;
    }));
    EXPECT_EQ(shs_other_get_string(adele.client, shs_other_find(adele.client, 0), "title"), "");
    EXPECT_EQ(adele.calls(), Texts{});
    EXPECT_TRUE(adele.windows.chat_log.empty());
    EXPECT_NE(shs_global_get(adele.client, "news"), Value(cut));
    EXPECT_EQ(count_of(adele.debug_lines(), "Syncing instance..."), 0);
    EXPECT_EQ(errors_heard(eve).size(), 5u);
}

TEST_F(Attacked, WhatOnePlayerPassesOnIsBoundedByLengthAndByRate) {
    const service::Limits limits;
    start();
    Gamer& adele = guest("Adele");
    shs_script_set_p2p(adele.client, adele.recorder("p2p"));
    const auto started = std::chrono::steady_clock::now();
    BareConnection eve(port);
    eve.send(guest_login("Eve"));
    const auto marked = [&](int number) {
        return until([&] {
            return shs_other_get_real(adele.client, shs_other_find(adele.client, 0), "mark") ==
                   number;
        });
    };
    const auto p2p = [](const std::string& text) { return p2p_to_session(text_value(text), 1); };
    std::size_t syncs = 0;
    const auto count_syncs = [&] { syncs += count_of(adele.debug_lines(), "Syncing instance..."); };

    // The number, the count, the form and the length come before the text.
    const std::size_t p2p_text = limits.p2p.longest - 5;
    eve.send(
        bytes_of({chat_line(std::string(limits.chat.longest, 'c')),
                  chat_line(std::string(limits.chat.longest + 1, 'C')),
                  p2p(std::string(p2p_text, 'p')), p2p(std::string(p2p_text + 1, 'P')), mark(1)}));
    ASSERT_TRUE(marked(1));
    EXPECT_EQ(adele.calls().size(), 1u);
    EXPECT_EQ(adele.windows.chat_log.size(), 1u);

    Bytes flood;
    for (int count = 0; count < 1000; ++count) {
        for (const Bytes& message : {p2p("x"), sync_once(), chat_line("spam")}) {
            flood.insert(flood.end(), message.begin(), message.end());
        }
    }
    eve.send(bytes_of({flood, mark(2)}));
    ASSERT_TRUE(marked(2));
    count_syncs();
    const double seconds = seconds_since(started);
    // All of a burst passes, and then no more than the rate allows.
    const auto is_within = [&](std::size_t passed, const service::RelayBound& bound) {
        return passed >= bound.messages_at_once &&
               passed <= bound.messages_at_once + bound.messages_per_second * seconds;
    };
    const std::size_t chat_lines = adele.windows.chat_log.size();
    const std::size_t p2p_messages = adele.calls().size() + 1;
    EXPECT_PRED2(is_within, chat_lines, limits.chat);
    EXPECT_PRED2(is_within, p2p_messages, limits.p2p);
    EXPECT_PRED2(is_within, syncs, limits.syncs);
    std::cout << "of 1,000 each in " << seconds << " s, " << chat_lines << " chat lines, "
              << p2p_messages << " P2P messages and " << syncs << " syncs were passed on\n";

    // What was refused is no debt.
    const std::size_t syncs_before_pause = syncs;
    std::this_thread::sleep_for(1s);
    eve.send(bytes_of({p2p("x"), sync_once(), chat_line("calm"), mark(3)}));
    ASSERT_TRUE(marked(3));
    count_syncs();
    EXPECT_EQ(adele.calls().size(), 1u);
    EXPECT_EQ(adele.windows.chat_log.size(), chat_lines + 1);
    EXPECT_EQ(syncs, syncs_before_pause + 1);

    // The sender hears of each message too long, and once of the flood of each kind.
    const Texts heard = errors_heard(eve);
    EXPECT_EQ(heard.size(), 5u) << testing::PrintToString(heard);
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
