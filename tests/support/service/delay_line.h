// One direction of a slow connection.
#pragma once

#include "engine/random.h"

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
        while (!bytes.empty()) {
            const int size = static_cast<int>(bytes.size());
            const auto piece = bytes.first(chance ? random_int(*chance, 1, size) : size);
            const int wait = chance ? random_int(*chance, 0, delay) : delay;
            if (wait == 0 && parcels.empty()) {
                far_end.insert(far_end.end(), piece.begin(), piece.end());
            } else {
                parcels.push_back({now + wait, {piece.begin(), piece.end()}});
            }
            bytes = bytes.subspan(piece.size());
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
    /// If set, what is sent is cut at random bytes, and each piece waits from 0 to `delay` ticks.
    Random* chance = nullptr;

private:
    struct Parcel {
        std::int64_t due;
        std::vector<std::uint8_t> bytes;
    };

    std::int64_t now = 0;
    std::deque<Parcel> parcels;
};

} // namespace tolvane
