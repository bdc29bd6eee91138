// How much work a client may cause. A message of four bytes can make the service send or store a
// megabyte, so without this one client could fill every queue, or stall the hub, at no cost.
#pragma once

#include <algorithm>
#include <chrono>

namespace tolvane::service {

/// Counted in bytes queued for other clients. It grows with time, and may be overdrawn once: what a
/// message costs is known only afterwards.
class Allowance {
public:
    Allowance() = default;
    Allowance(std::size_t bytes_per_second, std::chrono::microseconds now)
        : rate(static_cast<double>(bytes_per_second)), left(rate * starting_seconds), counted(now) {
    }

    bool is_overdrawn(std::chrono::microseconds now) {
        const double earned = rate * std::chrono::duration<double>(now - counted).count();
        left = std::clamp(rate * saved_seconds, left, left + earned);
        counted = now;
        return left < 0;
    }

    void spend(std::size_t bytes) { left -= static_cast<double>(bytes); }

    /// Adds what that much time would earn, even beyond what can be saved up.
    void advance(std::chrono::duration<double> time) { left += rate * time.count(); }

private:
    /// Little, so that connecting anew is no way round the limit.
    static constexpr double starting_seconds = 0.5;
    static constexpr double saved_seconds = 2;

    double rate = 0;
    double left = 0;
    std::chrono::microseconds counted{};
};

} // namespace tolvane::service
