// Threads for errands, such as hashing passwords, taken in turn by the addresses that wait: one
// address that sends many requests only makes its own wait longer, and one that has guessed wrong
// lately waits for every address that has not.
#pragma once

#include "service/hub_host.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace tolvane::service {

class ErrandQueue {
public:
    /// `done` is called on the thread that ran an errand, after it.
    ErrandQueue(int threads, std::function<void()> done);
    /// Waits for the errands that are running, and drops the others.
    ~ErrandQueue();

    /// Runs the errand after those that were queued before it under the same `turn`, and after all
    /// those of a lower `standing`, unless it has expired by then.
    void add(std::weak_ptr<Errand> errand, const std::string& turn, int standing);

private:
    struct Waiting {
        std::weak_ptr<Errand> errand;
        int standing;
    };

    void serve();
    std::weak_ptr<Errand> next();

    std::function<void()> done;
    std::mutex mutex;
    std::condition_variable wake;
    std::map<std::string, std::deque<Waiting>> waiting;
    /// Each turn that has errands waiting, once, under the standing of its first.
    std::map<int, std::deque<std::string>> turns;
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace tolvane::service
