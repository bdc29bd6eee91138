// The packed forms of a position and a motion that the movement and instance messages share.
// A writer given a number that does not fit writes the nearest that does; NaN counts as 0.
#pragma once

#include "core/wire/writer.h"

namespace tolvane::wire {

struct Motion {
    double speed = 0;     ///< Pixels a frame.
    double direction = 0; ///< Degrees.

    bool operator==(const Motion&) const = default;
};

struct Position {
    double x = 0;
    double y = 0;

    bool operator==(const Position&) const = default;
};

struct FullMovement {
    Position position;
    Motion motion;
};

/// The whole number from `low` to `high` that is nearest to `number`, halves upward.
std::int32_t nearest_whole(double number, std::int32_t low = INT32_MIN,
                           std::int32_t high = INT32_MAX);

/// Whether `number` lies from `low` to `high`. NaN does not.
constexpr bool within(double number, double low, double high) {
    return number >= low && number <= high;
}

/// How one coordinate travels. A sync message's flags hold these numbers.
enum class AxisForm { u8, halved, u16, s32 };

/// Whether a coordinate may travel halved: it lies from 0 to 510, and its whole part is even.
bool halves_into_a_byte(double coordinate);

/// Rounds the coordinate, or its half, which the caller has found to fit the form.
void write_coordinate(Writer& out, AxisForm form, double coordinate);
double read_coordinate(Reader& in, AxisForm form);

/// Three bytes: speeds from -25.6 to 25.5875 in steps of 1/80, directions from 0 to 372.27 in steps
/// of 1/11. A direction outside that range is first turned into 0 to 360.
void write_motion_pack(Writer& out, Motion motion);
Motion read_motion_pack(Reader& in);

/// One byte: whole speeds from -8 to 7, directions in steps of 22.5.
void write_motion_byte(Writer& out, Motion motion);
Motion read_motion_byte(Reader& in);

/// Three bytes: both coordinates from 0 to 4095. x is rounded; y loses its fraction.
void write_position_pack(Writer& out, Position position);
Position read_position_pack(Reader& in);

/// s32 x and s32 y, both rounded, then the motion pack.
void write_full_movement(Writer& out, const FullMovement& movement);
FullMovement read_full_movement(Reader& in);

} // namespace tolvane::wire
