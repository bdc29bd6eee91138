// A rate that may be reached in a burst and is then held: a bucket that fills at a steady rate up
// to a brim, and from which each use takes its share.
#pragma once

#include <algorithm>
#include <chrono>

namespace tolvane::service {

/// Starts full. What it refuses takes nothing, so it never carries a debt: once a flood stops, the
/// bucket fills again as if it had never been.
class Throttle {
public:
    constexpr Throttle(double burst, double per_second)
        : brim(burst), rate(per_second), left(burst) {}

    /// Whether `amount` may be taken at `now`. Takes nothing, so that a use can ask several.
    bool allows(double amount, std::chrono::microseconds now) {
        if (now > counted) {
            left =
                std::min(brim, left + rate * std::chrono::duration<double>(now - counted).count());
            counted = now;
        }
        return left >= amount;
    }

    void take(double amount) { left -= amount; }

    /// Whether it has filled to the brim since it was last drawn on.
    bool is_full() const { return left >= brim; }

private:
    double brim;
    double rate;
    double left;
    std::chrono::microseconds counted{};
};

} // namespace tolvane::service
