/*
 * Drives the service's delays on wrong guesses with a simulated clock, so that seconds of attack
 * pass without real waiting. Each guess is counted at once and held until it is due; every tick
 * moves the clock 10ms, releases the guesses whose time has come, notes them as answered and lets
 * attackers guess again. One `Guesses` state is shared by all the addresses and accounts of a run,
 * so attackers and bystanders bear on each other's waits.
 */
#include "service/guesses.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using Microseconds = std::chrono::microseconds;

/// Wrong guesses answered as the service answers them, on a clock that the test moves. An
/// attacker's connection guesses again as soon as it hears its answer.
struct Guessing {
    struct Held {
        std::string address;
        std::string account;
        Microseconds due;
        bool attacker;
    };

    service::Guesses guesses;
    Microseconds now = 1000s;
    std::vector<Held> held; ///< The earliest guess first.
    int answered = 0;       ///< To attackers.

    void guess(const std::string& address, const std::string& account, bool attacker = true) {
        const Microseconds due = service::count_wrong_guess(guesses, address, account, now);
        held.push_back({address, account, due, attacker});
    }

    void tick() {
        now += 10ms;
        std::vector<Held> again;
        // Answers are noted one at a time, in the order the guesses came, so an answer given early
        // in a tick can put off a later one in the same tick.
        std::erase_if(held, [&](Held& guess) {
            // A guess that has come due asks again, from its old due time, since answers noted
            // meanwhile may have moved its turn. If the new time is still ahead, it stays held
            // until then.
            if (now >= guess.due) {
                guess.due =
                    service::wrong_answer_time(guesses, guess.address, guess.account, guess.due);
            }
            if (now < guess.due) {
                return false;
            }
            service::note_wrong_answer(guesses, guess.address, guess.account, now);
            if (guess.attacker) {
                ++answered;
                // Repeated only after the erasing, because `guess` appends to `held`, which must
                // not change size while `erase_if` walks it.
                again.push_back(guess);
            }
            return true;
        });
        for (const Held& guess : again) {
            this->guess(guess.address, guess.account);
        }
    }

    void run_for(Microseconds time) {
        for (const Microseconds end = now + time; now < end;) {
            tick();
        }
    }

    /// Their connections close, and their answers are never given.
    void stop_attacking() {
        std::erase_if(held, [](const Held& guess) { return guess.attacker; });
    }

    /// How long a wrong guess that is not an attacker's waits for its answer.
    Microseconds wait_of(const std::string& address, const std::string& account) {
        const Microseconds asked = now;
        // The loop below ends when no guess of this kind is held, so only one may be waiting at a
        // time. The clock moves before the first check, which makes one tick, 10ms, the shortest
        // wait.
        guess(address, account, false);
        const auto is_waiting = [&] {
            return std::any_of(held.begin(), held.end(),
                               [](const Held& guess) { return !guess.attacker; });
        };
        while (is_waiting()) {
            tick();
        }
        return now - asked;
    }
};

struct Attack {
    const char* name;
    int addresses;
    int connections_each;
    bool one_account;
};

const Attack attacks[] = {
    {"200 addresses at one account", 200, 1, true},
    {"200 addresses at their own accounts", 200, 1, false},
    {"30 connections of one address", 1, 30, true},
};

Guessing under(const Attack& attack) {
    Guessing guessing;
    for (int address = 0; address < attack.addresses; ++address) {
        for (int connection = 0; connection < attack.connections_each; ++connection) {
            // All of these are made at the same moment, before the first tick, so 200 or 30
            // guesses are waiting when the clock starts.
            guessing.guess("10.0.0." + std::to_string(address),
                           attack.one_account ? "target" : "account " + std::to_string(address));
        }
    }
    return guessing;
}

TEST(Guesses, AMistakeElsewhereIsAnsweredSoonDuringAnAttackAndAtOnceAfterIt) {
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.name);
        Guessing guessing = under(attack);
        guessing.run_for(5s);
        EXPECT_LE(guessing.wait_of("10.9.9.1", "bystander"), 1s);
        guessing.run_for(5s);
        // Only the held guesses go; what `guesses` has counted stays, and the second that follows
        // is the time allowed for its effect to pass.
        guessing.stop_attacking();
        guessing.run_for(1s);
        EXPECT_EQ(guessing.wait_of("10.9.9.2", "bystander"), 10ms); // The next answer given.
        EXPECT_EQ(guessing.wait_of("10.9.9.3", "target"), 10ms);
    }
}

TEST(Guesses, AnAddressOrAnAccountHearsAboutOneWrongAnswerASecond) {
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.name);
        Guessing guessing = under(attack);
        guessing.run_for(12s);
        // Where each address has its own account, the answers are shared out among them: 2400
        // answers to 200 addresses in 12 seconds give 12, the lowest figure that passes.
        const int per_target = guessing.answered / (attack.one_account ? 1 : attack.addresses);
        EXPECT_GE(per_target, 12);
        EXPECT_LE(per_target, 20);
    }
}

TEST(Guesses, AnAddressIsRememberedForAMinuteAfterItsLastWrongGuess) {
    Guessing guessing;
    EXPECT_EQ(service::recent_wrong_guesses(guessing.guesses, "10.0.0.1", guessing.now), 0);
    guessing.guess("10.0.0.1", "target");
    EXPECT_EQ(service::recent_wrong_guesses(guessing.guesses, "10.0.0.1", guessing.now), 1);
    for (int count = 0; count < 20; ++count) {
        guessing.guess("10.0.0.1", "target");
    }
    // The 21 guesses made at one moment count as 7, so this is no plain tally. The clock never
    // ticks here: later times are passed in as arguments.
    EXPECT_EQ(service::recent_wrong_guesses(guessing.guesses, "10.0.0.1", guessing.now), 7);
    EXPECT_EQ(service::recent_wrong_guesses(guessing.guesses, "10.0.0.1", guessing.now + 59s), 6);
    EXPECT_EQ(service::recent_wrong_guesses(guessing.guesses, "10.0.0.1", guessing.now + 61s), 0);
    EXPECT_EQ(service::recent_wrong_guesses(guessing.guesses, "10.0.0.2", guessing.now), 0);
}

} // namespace
} // namespace tolvane
