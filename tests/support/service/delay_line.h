// One direction of a slow connection.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace tolvane {

/// Bytes never overtake one another, so `delay` may be changed at any time.
class DelayLine {
public:
    /// Hands `bytes` on to `far_end` after `delay` ticks: with no delay, at once.
    void send(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& far_end) {
        if (delay == 0 && parcels.empty()) {
            far_end.insert(far_end.end(), bytes.begin(), bytes.end());
        } else if (!bytes.empty()) {
            parcels.push_back({now + delay, {bytes.begin(), bytes.end()}});
        }
    }

    void tick(std::vector<std::uint8_t>& far_end) {
        for (++now; !parcels.empty() && parcels.front().due <= now; parcels.pop_front()) {
            far_end.insert(far_end.end(), parcels.front().bytes.begin(),
                           parcels.front().bytes.end());
        }
    }

    bool empty() const { return parcels.empty(); }

    int delay = 0;

private:
    struct Parcel {
        std::int64_t due;
        std::vector<std::uint8_t> bytes;
    };

    std::int64_t now = 0;
    std::deque<Parcel> parcels;
};

} // namespace tolvane
