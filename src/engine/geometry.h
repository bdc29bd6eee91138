// Points, rectangles, directions and colours. y grows downward; directions are degrees,
// counterclockwise from the positive x axis.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tolvane {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
};

/// Holds its left and top edges but not its right and bottom ones, so neighbours never overlap.
struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static constexpr Rect sized(double x, double y, double width, double height) {
        return {x, y, x + width, y + height};
    }

    bool operator==(const Rect&) const = default;
    constexpr double width() const { return right - left; }
    constexpr double height() const { return bottom - top; }
    constexpr Point corner() const { return {left, top}; }
    constexpr Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr Rect moved(Point by) const {
        return {left + by.x, top + by.y, right + by.x, bottom + by.y};
    }
    constexpr Rect grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
    /// The same rectangle with its left edge left of its right one, and its top above its bottom.
    constexpr Rect ordered() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
    }
    constexpr bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr bool overlaps(const Rect& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

/// Everything is drawn into a picture of this size, which the host fits to its window.
inline constexpr Rect picture_area{0, 0, 1408, 768};

/// The length of `offset`.
double length_of(Point offset);

/// The direction of `offset`, from 0 up to 360; 0 for no offset.
double direction_of(Point offset);

/// The offset of `length` towards `direction`.
Point offset_towards(double direction, double length);

/// `point` of the rectangle `from`, carried to the same place in the rectangle `to`.
Point map_point(Point point, const Rect& from, const Rect& to);

/// 24 bits in blue-green-red order: 255 is red.
using Color = std::uint32_t;

constexpr Color rgb(Color red, Color green, Color blue) {
    return red | green << 8 | blue << 16;
}
constexpr std::uint8_t red_of(Color color) {
    return color & 0xFF;
}
constexpr std::uint8_t green_of(Color color) {
    return color >> 8 & 0xFF;
}
constexpr std::uint8_t blue_of(Color color) {
    return color >> 16 & 0xFF;
}

/// The colour that `number` stands for; black when it stands for none.
Color to_color(double number);

inline constexpr Color black = rgb(0, 0, 0);
inline constexpr Color white = rgb(255, 255, 255);

} // namespace tolvane
