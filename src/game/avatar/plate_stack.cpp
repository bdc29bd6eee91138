#include "game/avatar/plate_stack.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace tolvane {
namespace {

/// About the size of a plate, so that one is filed in a few squares, and a plate looking for its
/// level searches a column of a few squares by a few.
constexpr double square_size = 64;
/// Up to this many plates, comparing a new one with each takes less time than filing them.
constexpr std::size_t few_plates = 64;
/// A plate over more squares than this, such as one with a very long name, is not filed by square
/// but compared with every plate.
constexpr std::int64_t most_squares = 64;
constexpr std::uint32_t all_levels = (1u << plate_levels) - 1;

/// Far beyond any world, so that the square of any coordinate fits; farther coordinates share the
/// outermost squares, which only makes those squares more crowded.
constexpr double farthest = 1e12;
/// Up to here, a level found by division is off by far less than one.
constexpr double near = 1e6;

/// The whole number at or below `number`, which must be well within the range of 64 bits: faster
/// than the library's, which also takes infinities and NaN.
std::int64_t floor_of(double number) {
    const auto truncated = static_cast<std::int64_t>(number);
    return truncated - (number < static_cast<double>(truncated));
}

std::int64_t square_of(double coordinate) {
    return floor_of(std::clamp(coordinate, -farthest, farthest) / square_size);
}

bool is_finite(const Rect& area) {
    return std::isfinite(area.left) && std::isfinite(area.top) && std::isfinite(area.right) &&
           std::isfinite(area.bottom);
}

/// The squares that an area touches, edges included, so that two areas that overlap share one.
struct Squares {
    explicit Squares(const Rect& area)
        : left(square_of(area.left)), top(square_of(area.top)), right(square_of(area.right)),
          bottom(square_of(area.bottom)) {}

    bool too_many() const { return (right - left + 1) * (bottom - top + 1) > most_squares; }

    std::int64_t left, top, right, bottom;
};

/// The most squares that an area of that size can touch, wherever it stands, up to the most that
/// one is filed in.
std::size_t most_squares_of(const Rect& area) {
    const auto across = [](double length) {
        const double whole = std::min((length + 1) / square_size, double{most_squares});
        return static_cast<std::int64_t>(whole) + 2;
    };
    return static_cast<std::size_t>(
        std::min(most_squares, across(area.width()) * across(area.height())));
}

/// The levels at which a plate whose ground area is `ground` would overlap `area`. Those levels
/// follow each other: going up, the plate's top edge passes the bottom of `area` once, and then
/// its bottom edge the top of `area` once.
std::uint32_t levels_in_way(const Rect& ground, const Rect& area) {
    if (!(area.left < ground.right && ground.left < area.right)) {
        return 0;
    }
    std::int64_t level = 0;
    if (std::abs(ground.top) < near && std::abs(area.bottom) < near) {
        // At most the lowest that reaches `area`, so that the exact tests below decide. Rounding
        // toward zero only matters below zero.
        level = std::max<std::int64_t>(
            0, static_cast<std::int64_t>((ground.top - area.bottom) * (1 / plate_level_height)));
    }
    while (level < plate_levels && !(lifted(ground, static_cast<int>(level)).top < area.bottom)) {
        ++level;
    }
    std::uint32_t levels = 0;
    while (level < plate_levels && area.top < lifted(ground, static_cast<int>(level)).bottom) {
        levels |= 1u << level++;
    }
    return levels;
}

} // namespace

void PlateStack::clear(std::size_t coming) {
    placed.clear();
    wide.clear();
    filed.clear();
    most_filed = 0;
    expected = coming;
}

int PlateStack::place(const Rect& ground) {
    // An area with an infinite or missing edge overlaps nothing.
    if (!is_finite(ground)) {
        return 0;
    }
    const std::uint32_t blocked =
        placed.size() < few_plates ? compared_with_all(ground) : blocked_levels(ground);
    const int level = blocked == all_levels ? 0 : std::countr_one(blocked);
    placed.push_back(lifted(ground, level));
    if (placed.size() == few_plates) {
        buckets.assign(std::bit_ceil(std::max(expected, few_plates) * 2), Bucket{});
        for (const Rect& area : placed) {
            file(area);
        }
    } else if (placed.size() > few_plates) {
        file(placed.back());
    }
    return level;
}

std::uint32_t PlateStack::compared_with_all(const Rect& ground) const {
    std::uint32_t blocked = 0;
    for (auto area = placed.begin(); area != placed.end() && blocked != all_levels; ++area) {
        blocked |= levels_in_way(ground, *area);
    }
    return blocked;
}

std::uint32_t PlateStack::blocked_levels(const Rect& ground) {
    const Rect reach{ground.left, lifted(ground, plate_levels - 1).top, ground.right,
                     ground.bottom};
    const Squares squares(reach);
    if (squares.too_many()) {
        return compared_with_all(ground);
    }
    std::uint32_t blocked = 0;
    for (const Rect& area : wide) {
        blocked |= levels_in_way(ground, area);
    }
    // A plate that overlaps the one looking at some level does so in a square of its reach where
    // both are filed, so a row of squares is searched only until the levels that pass through it
    // are taken. From the top down, as the plates that found no level gather on the ground level.
    std::array<std::uint32_t, most_squares> passing;
    std::fill_n(passing.begin(), squares.bottom - squares.top + 1, 0);
    // The rows of the lifted plate's edges, followed as it rises, as `square_of` would find them,
    // and the top edges of those rows.
    std::int64_t top_row = square_of(ground.top);
    std::int64_t bottom_row = squares.bottom;
    double top_row_edge = static_cast<double>(top_row) * square_size;
    double bottom_row_edge = static_cast<double>(bottom_row) * square_size;
    for (int level = 0; level < plate_levels; ++level) {
        const Rect lifted_area = lifted(ground, level);
        while (std::max(lifted_area.top, -farthest) < top_row_edge) {
            --top_row;
            top_row_edge -= square_size;
        }
        while (std::max(lifted_area.bottom, -farthest) < bottom_row_edge) {
            --bottom_row;
            bottom_row_edge -= square_size;
        }
        for (auto row = top_row; row <= bottom_row; ++row) {
            passing[row - squares.top] |= 1u << level;
        }
    }
    for (std::int64_t row = squares.top; row <= squares.bottom; ++row) {
        const std::uint32_t wanted = passing[row - squares.top];
        for (std::int64_t column = squares.left;
             column <= squares.right && (blocked & wanted) != wanted; ++column) {
            for (std::int32_t entry = bucket(column, row).first;
                 entry != -1 && (blocked & wanted) != wanted; entry = filed[entry].next) {
                blocked |= levels_in_way(ground, filed[entry].area);
            }
        }
    }
    return blocked;
}

void PlateStack::file(const Rect& area) {
    // Room for as many as these plates could take wherever they stood, so that a frame with the
    // same plates as an earlier one allocates nothing.
    most_filed += most_squares_of(area);
    if (filed.capacity() < most_filed) {
        filed.reserve(std::max(most_filed, 2 * filed.capacity()));
    }
    const Squares squares(area);
    if (squares.too_many()) {
        wide.push_back(area);
        return;
    }
    for (std::int64_t row = squares.top; row <= squares.bottom; ++row) {
        for (std::int64_t column = squares.left; column <= squares.right; ++column) {
            Bucket& filed_in = bucket(column, row);
            const auto entry = static_cast<std::int32_t>(filed.size());
            filed.push_back({.area = area, .next = -1});
            (filed_in.last == -1 ? filed_in.first : filed[filed_in.last].next) = entry;
            filed_in.last = entry;
        }
    }
}

PlateStack::Bucket& PlateStack::bucket(std::int64_t column, std::int64_t row) {
    const std::uint64_t hash = static_cast<std::uint64_t>(column) * 0x9E3779B97F4A7C15u ^
                               static_cast<std::uint64_t>(row) * 0xC2B2AE3D27D4EB4Fu;
    return buckets[(hash ^ hash >> 29) & (buckets.size() - 1)];
}

} // namespace tolvane
