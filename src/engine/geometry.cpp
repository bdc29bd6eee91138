/*
 * Turns offsets into directions and back, and carries points between rectangles; y is negated both
 * ways because it grows downward while angles turn counterclockwise.
 */
#include "engine/geometry.h"

#include "engine/value.h"

#include <cmath>
#include <numbers>

namespace tolvane {
namespace {

constexpr double degrees_per_radian = 180 / std::numbers::pi;

} // namespace

double length_of(Point offset) {
    return std::sqrt(offset.x * offset.x + offset.y * offset.y);
}

double direction_of(Point offset) {
    if (offset == Point{}) {
        return 0;
    }
    // `atan2` gives -180 to 180, so a turn is added and wrapped: (0, 1), straight down, gives -90,
    // then 270.
    return std::fmod(std::atan2(-offset.y, offset.x) * degrees_per_radian + 360, 360);
}

Point offset_towards(double direction, double length) {
    const double radians = direction / degrees_per_radian;
    return {std::cos(radians) * length, -std::sin(radians) * length};
}

Point map_point(Point point, const Rect& from, const Rect& to) {
    // `from` must have a width and a height, as both are divisors.
    return {to.left + (point.x - from.left) * to.width() / from.width(),
            to.top + (point.y - from.top) * to.height() / from.height()};
}

Color to_color(double number) {
    return static_cast<Color>(to_int(number, black, white).value_or(black));
}

} // namespace tolvane
