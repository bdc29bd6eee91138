#include "service/errand_queue.h"

#include <gtest/gtest.h>

#include <future>

namespace tolvane {
namespace {

using service::Errand;

TEST(ErrandQueue, TakesTheAddressesInTurnAndDropsExpiredErrands) {
    std::mutex mutex;
    std::vector<std::string> order;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> done = 0;
    std::vector<std::shared_ptr<Errand>> kept;
    const auto errand = [&](std::string name, bool blocks = false) {
        auto made = std::make_shared<Errand>();
        made->work = [&, name, blocks] {
            if (blocks) {
                released.wait();
            }
            const std::lock_guard lock(mutex);
            order.push_back(name);
        };
        return kept.emplace_back(made);
    };
    {
        service::ErrandQueue queue(1, [&] { ++done; });
        queue.add(errand("first", true), "flood");
        while (kept.front().use_count() == 1) {
            std::this_thread::yield(); // Until the thread has taken it.
        }
        for (int count = 1; count <= 4; ++count) {
            queue.add(errand("flood " + std::to_string(count)), "flood");
        }
        queue.add(errand("other"), "other");
        queue.add(std::make_shared<Errand>(), "expired");
        queue.add(errand("flood 5"), "flood");
        release.set_value();
        while (done < 7) {
            std::this_thread::yield();
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "flood 1", "other", "flood 2", "flood 3",
                                               "flood 4", "flood 5"}));
}

} // namespace
} // namespace tolvane
