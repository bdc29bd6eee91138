/*
 * Tests the order in which a queue with one thread takes its errands. The first errand holds that
 * thread until the others are queued, so the order depends on the queue's choice and not on
 * timing. Each errand notes its name when it runs, and `run` waits for them before it returns the
 * list.
 */
#include "service/errand_queue.h"

#include <gtest/gtest.h>

#include <future>

namespace tolvane {
namespace {

using service::Errand;

/// A queue with one thread, held by a first errand until the others are queued.
struct Errands {
    std::mutex mutex;
    std::vector<std::string> order;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> done = 0;
    std::vector<std::shared_ptr<Errand>> kept;
    // Declared last, so that it is made after and destroyed before the members that its thread
    // uses.
    service::ErrandQueue queue{1, [this] { ++done; }};

    explicit Errands(const std::string& first) {
        add(first, 0, true);
        // The queue alone keeps no errand alive, so the count is 1 until the thread holds the
        // errand, which then waits on `released`.
        while (kept.front().use_count() == 1) {
            std::this_thread::yield(); // Until the thread has taken it.
        }
    }

    void add(const std::string& turn, int standing, bool blocks = false) {
        auto made = std::make_shared<Errand>();
        const std::string name = turn + " " + std::to_string(kept.size());
        made->work = [this, name, blocks] {
            if (blocks) {
                released.wait();
            }
            const std::lock_guard lock(mutex);
            order.push_back(name);
        };
        queue.add(kept.emplace_back(made), turn, standing);
    }

    std::vector<std::string> run() {
        release.set_value();
        while (done < static_cast<int>(kept.size())) {
            std::this_thread::yield();
        }
        return order;
    }
};

TEST(ErrandQueue, TakesTheAddressesInTurnAndDropsExpiredErrands) {
    Errands errands("flood");
    for (int count = 1; count <= 4; ++count) {
        errands.add("flood", 0);
    }
    errands.add("other", 0);
    // Nothing owns this errand once the statement ends, so it does not run and takes no number:
    // the next name is `flood 6`.
    errands.queue.add(std::make_shared<Errand>(), "expired", 0);
    errands.add("flood", 0);
    EXPECT_EQ(errands.run(), (std::vector<std::string>{"flood 0", "flood 1", "other 5", "flood 2",
                                                       "flood 3", "flood 4", "flood 6"}));
}

TEST(ErrandQueue, TurnsOfALowerStandingGoFirstAndTheOthersStillTakeTurns) {
    Errands errands("guesser");
    errands.add("guesser", 7);
    errands.add("guesser", 7);
    errands.add("other guesser", 7);
    errands.add("slipped", 1);
    errands.add("clean", 0);
    errands.add("slipped", 0); // A turn is placed by the standing of its first errand.
    errands.add("clean", 0);
    // `slipped 6` came with 0 but waits with its turn, which `slipped 4` had placed at 1.
    EXPECT_EQ(errands.run(),
              (std::vector<std::string>{"guesser 0", "clean 5", "clean 7", "slipped 4", "slipped 6",
                                        "guesser 1", "other guesser 3", "guesser 2"}));
}

} // namespace
} // namespace tolvane
