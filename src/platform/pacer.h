// Sixty steps a second, whatever the display's rate.
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

namespace tolvane {

class Pacer {
public:
    using Clock = std::chrono::steady_clock;

    /// When the next step is due. A short delay is made up for; after a long one the game carries
    /// on from `now` instead of racing.
    Clock::time_point next_step(Clock::time_point now) {
        due += step;
        if (now - due > 4 * step) {
            due = now;
        }
        return due;
    }

    void wait() { std::this_thread::sleep_until(next_step(Clock::now())); }

private:
    static constexpr std::chrono::nanoseconds step{1'000'000'000 / 60};

    Clock::time_point due;
};

} // namespace tolvane
