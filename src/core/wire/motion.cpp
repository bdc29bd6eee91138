/*
 * Speeds, directions and coordinates become whole steps that fit a few bits, and the readers turn
 * those steps back into doubles. The motion pack and the position pack share one layout of two
 * twelve-bit halves, while the motion byte uses two nibbles. Numbers are rounded and clamped in
 * `nearest_whole` before they are shifted into place, so one field cannot spill into its
 * neighbour.
 */
#include "core/wire/motion.h"

#include <algorithm>
#include <cmath>

namespace tolvane::wire {
namespace {

constexpr int largest_half = 4095; ///< Each half of a three-byte pack has twelve bits.
constexpr double steps_per_speed = 80;
constexpr int steps_at_rest = 2048;
constexpr double steps_per_degree = 11;
constexpr double degrees_per_nibble = 22.5;
constexpr int nibble_at_rest = 8;

struct Halves {
    std::int32_t high;
    std::int32_t low;
};

// Both halves must lie from 0 to 4095. The highest byte goes first, unlike the reader's plain
// numbers: halves 2048 and 990 travel as 80 03 DE in hex.
void write_halves(Writer& out, Halves halves) {
    const std::int32_t pack = halves.high << 12 | halves.low;
    for (const int shift : {16, 8, 0}) {
        out.u8(static_cast<std::uint8_t>(pack >> shift));
    }
}

Halves read_halves(Reader& in) {
    std::int32_t pack = 0;
    // When fewer than three bytes are left the loop does not run and both halves are 0, which a
    // motion pack decodes as speed -25.6, not as rest.
    for (const std::uint8_t byte : in.bytes(3)) {
        pack = pack << 8 | byte;
    }
    return {pack >> 12, pack & largest_half};
}

double within_one_turn(double direction) {
    // `fmod` keeps the sign, so -90 stays -90 here and becomes 270 below. An infinite direction
    // gives NaN, which `nearest_whole` later turns into 0.
    const double rest = std::fmod(direction, 360);
    return rest < 0 ? rest + 360 : rest;
}

} // namespace

std::int32_t nearest_whole(double number, std::int32_t low, std::int32_t high) {
    // NaN is replaced and the range applied while the number is still a double, because casting
    // either kind to an integer would be undefined. Halves go up on both sides of zero: 2.5 gives
    // 3 and -2.5 gives -2.
    const double whole = std::isnan(number) ? 0 : std::floor(number + 0.5);
    return static_cast<std::int32_t>(std::clamp<double>(whole, low, high));
}

bool halves_into_a_byte(double coordinate) {
    // 510 is twice the largest byte. The fraction does not count: 300.7 qualifies and comes back
    // as 300, while 301 does not.
    return within(coordinate, 0, 510) && std::fmod(std::trunc(coordinate), 2) == 0;
}

void write_coordinate(Writer& out, AxisForm form, double coordinate) {
    switch (form) {
    case AxisForm::u8: out.unsigned_bytes(nearest_whole(coordinate), 1); break;
    case AxisForm::halved: out.unsigned_bytes(nearest_whole(coordinate / 2), 1); break;
    case AxisForm::u16: out.unsigned_bytes(nearest_whole(coordinate), 2); break;
    case AxisForm::s32: out.s32(nearest_whole(coordinate)); break;
    }
}

double read_coordinate(Reader& in, AxisForm form) {
    switch (form) {
    case AxisForm::u8: return in.u8();
    case AxisForm::halved: return in.u8() * 2;
    case AxisForm::u16: return in.u16();
    case AxisForm::s32: break;
    }
    return in.s32();
}

void write_motion_pack(Writer& out, Motion motion) {
    // A direction a little over a full turn is kept as it is: 370 gives 4070 steps. One of -90
    // does not fit and is sent as 270, or 2970 steps.
    const bool fits = within(motion.direction * steps_per_degree, 0, largest_half);
    const double direction = fits ? motion.direction : within_one_turn(motion.direction);
    const std::int32_t speed_steps =
        nearest_whole(motion.speed * steps_per_speed, -steps_at_rest, largest_half - steps_at_rest);
    write_halves(out, {steps_at_rest + speed_steps, nearest_whole(direction * steps_per_degree)});
}

Motion read_motion_pack(Reader& in) {
    const Halves halves = read_halves(in);
    return {(halves.high - steps_at_rest) / steps_per_speed, halves.low / steps_per_degree};
}

void write_motion_byte(Writer& out, Motion motion) {
    // Directions from 348.75 up round to step 16, which the mask wraps to 0, the same heading.
    const int high = nearest_whole(within_one_turn(motion.direction) / degrees_per_nibble) & 15;
    const int low =
        nibble_at_rest + nearest_whole(motion.speed, -nibble_at_rest, nibble_at_rest - 1);
    out.u8(static_cast<std::uint8_t>(high << 4 | low));
}

Motion read_motion_byte(Reader& in) {
    const int byte = in.u8();
    return {static_cast<double>((byte & 15) - nibble_at_rest), (byte >> 4) * degrees_per_nibble};
}

void write_position_pack(Writer& out, Position position) {
    // y takes the high half and x the low one, so the reader has to swap them back.
    write_halves(out, {nearest_whole(std::trunc(position.y), 0, largest_half),
                       nearest_whole(position.x, 0, largest_half)});
}

Position read_position_pack(Reader& in) {
    const Halves halves = read_halves(in);
    return {static_cast<double>(halves.low), static_cast<double>(halves.high)};
}

void write_full_movement(Writer& out, const FullMovement& movement) {
    write_coordinate(out, AxisForm::s32, movement.position.x);
    write_coordinate(out, AxisForm::s32, movement.position.y);
    write_motion_pack(out, movement.motion);
}

FullMovement read_full_movement(Reader& in) {
    const double x = in.s32();
    const double y = in.s32();
    return {{x, y}, read_motion_pack(in)};
}

} // namespace tolvane::wire
