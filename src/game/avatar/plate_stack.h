// Stacking name plates one above the other where they would overlap, at a cost that grows with the
// plates and not with their pairs.
#pragma once

#include "engine/geometry.h"

#include <cstdint>
#include <vector>

namespace tolvane {

/// A plate is 16 pixels high, less than a level, so each plate stands in the way of at most two
/// levels of another, which may stand a cell higher or lower. Thus the eighth of eight plates
/// always finds a level free of the seven before it.
inline constexpr double plate_level_height = 18;
inline constexpr int plates_kept_whole = 8;
inline constexpr int plate_levels = 2 * (plates_kept_whole - 1) + 1;

/// How far a plate moves when it is lifted by `level` levels.
constexpr Point lift_by(int level) {
    return {0, -level * plate_level_height};
}

/// The area of a plate lifted by `level` levels from `ground`.
constexpr Rect lifted(const Rect& ground, int level) {
    return ground.moved(lift_by(level));
}

/// The plates placed so far in a frame. Past the first few, they are filed by the squares of the
/// world they cover, so that a new plate is compared only with those near it. Keeps its memory from
/// frame to frame.
class PlateStack {
public:
    /// Forgets the plates placed so far, to place about `coming` new ones.
    void clear(std::size_t coming);

    /// Places the next plate, whose area on the ground level is `ground`, and answers its level:
    /// the lowest at which it overlaps none placed before it, or the ground level where each does.
    int place(const Rect& ground);

private:
    struct Filed {
        Rect area;         ///< Lifted to the plate's level.
        std::int32_t next; ///< The next one filed in the same bucket, or -1.
    };
    struct Bucket {
        std::int32_t first = -1;
        std::int32_t last = -1;
    };

    /// The levels at which a plate with that ground area would overlap one placed before it.
    std::uint32_t blocked_levels(const Rect& ground);
    std::uint32_t compared_with_all(const Rect& ground) const;
    void file(const Rect& area);
    Bucket& bucket(std::int64_t column, std::int64_t row);

    std::vector<Rect> placed; ///< Every plate that can overlap another, lifted.
    std::vector<Rect> wide;   ///< Those over too many squares to file, compared with all.
    std::vector<Filed> filed;
    std::size_t most_filed = 0;  ///< That the plates so far could need.
    std::vector<Bucket> buckets; ///< Squares share a bucket by a hash of where they are.
    std::size_t expected = 0;    ///< Plates in this frame.
};

} // namespace tolvane
