/*
 * Tests which errand is handed out when a place is free, with a host that records names instead of
 * running anything. An errand waits under an address and an account, and recent wrong guesses
 * counted for either one push it back. `finish` frees a place, counts the guess if there was one
 * and hands out what may run next, so each choice can be checked by itself.
 */
#include "service/errand_turns.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using service::Errand;

/// A host that runs nothing by itself: a test ends each errand that it has been handed.
struct Turns : service::HubHost {
    int at_once = 1;
    // Starts well above 0, so that a guess counted 59 seconds earlier still has a positive time,
    // 41 s.
    std::chrono::microseconds now = 100s;
    service::ErrandTurns turns;
    service::Guesses guesses;
    // The map owns the errands: erasing a name stands for a client that has left.
    std::map<std::string, std::shared_ptr<Errand>> errands;
    std::vector<std::string> handed;

    std::chrono::microseconds uptime() override { return now; }
    double calendar_seconds() override { return 0; }
    void run_aside(std::weak_ptr<Errand> errand, const std::string&, int) override {
        for (const auto& [name, kept] : errands) {
            if (kept == errand.lock()) {
                handed.push_back(name);
            }
        }
    }
    int errands_at_once() override { return at_once; }
    void log(std::string_view) override {}

    void queue(const std::string& name, const std::string& address, const std::string& account) {
        const auto& errand = errands[name] = std::make_shared<Errand>();
        service::queue_errand(turns, errand, address, account);
    }
    /// Ends the errand, whose password was wrong if it had an `account`, and hands out the next.
    std::vector<std::string> finish(const std::string& name, const std::string& address = "",
                                    const std::string& account = "") {
        errands.at(name)->state = Errand::State::done;
        // Counted before the next errand is chosen, so the guess already affects that choice.
        if (!account.empty()) {
            count_wrong_guess(guesses, address, account, now);
        }
        return hand_out();
    }
    std::vector<std::string> hand_out() {
        service::hand_out_errands(turns, guesses, *this);
        // Empties the list, so each call returns just the names that it handed out itself.
        return std::exchange(handed, {});
    }
};

TEST(ErrandTurns, TheNextOneIsChosenWhenAThreadFreesByTheGuessesFoundWrongSince) {
    Turns host;
    host.at_once = 2;
    for (const char* guesser : {"1", "2", "3", "4"}) {
        host.queue(std::string("guess ") + guesser, std::string("10.0.0.") + guesser, "target");
    }
    host.queue("bystander", "10.0.1.1", "player");
    EXPECT_EQ(host.hand_out(), (std::vector<std::string>{"guess 1", "guess 2"}));
    EXPECT_EQ(host.hand_out(), std::vector<std::string>{});
    // `bystander` was queued last, but `target` now has a wrong guess, so `guess 3` and `guess 4`
    // wait although their own addresses have none.
    EXPECT_EQ(host.finish("guess 1", "10.0.0.1", "target"), std::vector<std::string>{"bystander"});
    host.errands.erase("guess 3"); // Its client has gone: it neither runs nor holds a thread.
    EXPECT_EQ(host.finish("guess 2", "10.0.0.2", "target"), std::vector<std::string>{"guess 4"});
    // This one was running. Its place becomes free without the errand being marked done, while
    // `bystander` still holds the other.
    host.errands.erase("guess 4");
    host.queue("late", "10.0.2.1", "player");
    EXPECT_EQ(host.hand_out(), std::vector<std::string>{"late"});
}

TEST(ErrandTurns, AddressesTakeTurnsAndThoseWithRecentWrongGuessesGoLast) {
    Turns host;
    host.queue("running", "10.0.0.9", "");
    // The guess was made on another account, so it is the address that puts `guesser` behind those
    // queued after it.
    count_wrong_guess(host.guesses, "10.0.0.1", "other", host.now - 59s);
    host.queue("guesser", "10.0.0.1", "mine");
    for (const char* name : {"flood 1", "flood 2", "flood 3"}) {
        host.queue(name, "10.0.0.2", "mine");
    }
    host.queue("other", "10.0.0.3", "mine");
    std::vector<std::string> order = host.hand_out();
    for (const char* name : {"running", "flood 1", "other", "flood 2", "flood 3"}) {
        const std::vector<std::string> next = host.finish(name);
        order.insert(order.end(), next.begin(), next.end());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"running", "flood 1", "other", "flood 2", "flood 3",
                                               "guesser"}));
}

} // namespace
} // namespace tolvane
