/*
 * Runs errands on a fixed set of threads, sharing them fairly between the `turn` keys. Each key
 * has its own queue in `waiting`, and stands in `turns` exactly once while that queue has errands.
 * `add` and `next` keep this up under the mutex.
 */
#include "service/errand_queue.h"

namespace tolvane::service {

ErrandQueue::ErrandQueue(int count, std::function<void()> then) : done(std::move(then)) {
    for (int thread = 0; thread < count; ++thread) {
        threads.emplace_back([this] { serve(); });
    }
}

// Errands already running are finished, as `join` waits for them; those still queued are dropped.
ErrandQueue::~ErrandQueue() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void ErrandQueue::add(std::weak_ptr<Errand> errand, const std::string& turn, int standing) {
    {
        const std::lock_guard lock(mutex);
        std::deque<Waiting>& queue = waiting[turn];
        if (queue.empty()) {
            turns[standing].push_back(turn);
        }
        queue.push_back({std::move(errand), standing});
    }
    wake.notify_one();
}

// Needs the mutex held and `turns` not empty. A key with more errands goes to the back of the list
// for its next errand's standing: with a1, a2 and b1 queued at one standing, the order is a1, b1,
// a2.
std::weak_ptr<Errand> ErrandQueue::next() {
    const auto first = turns.begin();
    const std::string turn = std::move(first->second.front());
    first->second.pop_front();
    if (first->second.empty()) {
        turns.erase(first);
    }
    const auto queue = waiting.find(turn);
    std::weak_ptr<Errand> errand = std::move(queue->second.front().errand);
    queue->second.pop_front();
    if (queue->second.empty()) {
        waiting.erase(queue);
    } else {
        turns[queue->second.front().standing].push_back(turn);
    }
    return errand;
}

void ErrandQueue::serve() {
    for (;;) {
        std::weak_ptr<Errand> errand;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !turns.empty(); });
            if (stopping) {
                return;
            }
            errand = next();
        }
        // An errand whose owners have let go of it is skipped, without a call to `done`. Both
        // calls run on this thread with the mutex released, so other threads can go on adding and
        // taking.
        if (const auto wanted = errand.lock()) {
            wanted->run();
            done();
        }
    }
}

} // namespace tolvane::service
