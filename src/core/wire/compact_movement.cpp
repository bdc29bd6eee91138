/*
 * Packs a movement into few bytes and reads it back. The writer picks a position form, writes it,
 * then does the same for the motion, and joins both forms into the code; the reader splits the
 * code and must read in that same order. Several forms carry a value that has not changed, because
 * the shorter or only fitting form holds both.
 */
#include "core/wire/compact_movement.h"

#include <cmath>
#include <optional>

namespace tolvane::wire {
namespace {

/// Bits 5-2 of the code. Below `packed`, the upper two are the form of x and the lower two of y.
enum class PositionForm {
    none = 0b0000,
    y_u16 = 0b0001,
    y_s32 = 0b0010,
    y_halved = 0b0011,
    x_u16 = 0b0100,
    both_u16 = 0b0101,
    x_s32 = 0b1000,
    both_s32 = 0b1010,
    packed = 0b1100,
    both_u8 = 0b1101,
    both_halved = 0b1110,
    origin = 0b1111,
};

/// The forms of x and of y; nothing for one that is left out.
struct AxisForms {
    std::optional<AxisForm> x;
    std::optional<AxisForm> y;
};

/// Bits 1-0 of the code.
enum class MotionForm { direction_or_none, speed, byte, pack };

constexpr int position_shift = 2;
constexpr double direction_step = 360.0 / 256;
constexpr double speed_steps = 8;
constexpr int speed_byte_zero = 128;

/// Of every form but `packed` and `origin`.
AxisForms axis_forms(PositionForm form) {
    // The index is an axis's two bits, so this order must match the values of PositionForm. For
    // x_s32, 8 >> 2 = 2 gives s32 for x, and 8 & 3 = 0 leaves y out.
    constexpr std::optional<AxisForm> by_bits[] = {
        {}, AxisForm::u16, AxisForm::s32, AxisForm::halved};
    const int bits = static_cast<int>(form);
    switch (form) {
    case PositionForm::both_u8: return {AxisForm::u8, AxisForm::u8};
    case PositionForm::both_halved: return {AxisForm::halved, AxisForm::halved};
    default: return {by_bits[bits >> 2], by_bits[bits & 3]};
    }
}

PositionForm form_for_both(Position position) {
    const auto both_within = [&](double highest) {
        return within(position.x, 0, highest) && within(position.y, 0, highest);
    };
    // The narrower ranges are tried first: (100, 200) becomes both_u8, (3000, 5) packed, (5000, 5)
    // both_u16 and (-3000, 5) both_s32.
    if (both_within(255)) {
        return PositionForm::both_u8;
    }
    if (halves_into_a_byte(position.x) && halves_into_a_byte(position.y)) {
        return PositionForm::both_halved;
    }
    if (both_within(4095)) {
        return PositionForm::packed;
    }
    return both_within(65535) ? PositionForm::both_u16 : PositionForm::both_s32;
}

PositionForm choose_position_form(MovementChanges changed, Position position) {
    // Tested before the changes, since this form costs no position bytes; it is chosen even when
    // neither axis has changed.
    if (position == Position{}) {
        return PositionForm::origin;
    }
    if (changed.x && changed.y) {
        return form_for_both(position);
    }
    if (changed.x) {
        return within(position.x, 0, 65535) ? PositionForm::x_u16 : PositionForm::x_s32;
    }
    if (!changed.y) {
        return PositionForm::none;
    }
    if (halves_into_a_byte(position.y) && position.y < 510) {
        return PositionForm::y_halved;
    }
    // The u16 limit for y alone is lower than for x alone: 5000 goes as x_u16 but as y_s32.
    return within(position.y, 0, 4095) ? PositionForm::y_u16 : PositionForm::y_s32;
}

void write_position(Writer& out, PositionForm form, Position position) {
    if (form == PositionForm::packed) {
        write_position_pack(out, position);
    } else if (form != PositionForm::origin) {
        const auto [x, y] = axis_forms(form);
        if (x) {
            write_coordinate(out, *x, position.x);
        }
        if (y) {
            write_coordinate(out, *y, position.y);
        }
    }
}

Position read_position(Reader& in, PositionForm form, Position before) {
    if (form == PositionForm::packed) {
        return read_position_pack(in);
    }
    if (form == PositionForm::origin) {
        return {};
    }
    const auto [x, y] = axis_forms(form);
    return {x ? read_coordinate(in, *x) : before.x, y ? read_coordinate(in, *y) : before.y};
}

MotionForm write_motion(Writer& out, MovementChanges changed, Motion motion) {
    // True for directions in steps of 22.5: 45 gives 90, a multiple of 45, while 50 gives 100 and
    // leaves 10.
    const bool fits_one_byte =
        std::fmod(motion.direction * 2, 45) == 0 && within(motion.speed, -8, 7);
    if (changed.direction && fits_one_byte) {
        write_motion_byte(out, motion);
        return MotionForm::byte;
    }
    if (!changed.speed) {
        // With nothing changed no byte is written under the same form; the reader tells the two
        // apart by whether any bytes remain.
        if (changed.direction) {
            // The low byte alone is written, so a full turn is 0 again.
            out.unsigned_bytes(nearest_whole(motion.direction / direction_step), 1);
        }
        return MotionForm::direction_or_none;
    }
    const int speed_byte = nearest_whole(motion.speed * speed_steps + speed_byte_zero);
    // A speed of 3.5 becomes 3.5 * 8 + 128 = 156, and 156 reads back as 28 / 8 = 3.5. A speed of
    // 16 would need 256, so it goes on to the pack.
    if (!changed.direction && motion.speed >= -16 && speed_byte <= 255) {
        out.unsigned_bytes(speed_byte, 1);
        return MotionForm::speed;
    }
    write_motion_pack(out, motion);
    return MotionForm::pack;
}

Motion read_motion(Reader& in, MotionForm form, Motion before) {
    switch (form) {
    case MotionForm::direction_or_none: return {before.speed, in.u8() * direction_step};
    case MotionForm::speed: return {(in.u8() - speed_byte_zero) / speed_steps, before.direction};
    case MotionForm::byte: return read_motion_byte(in);
    case MotionForm::pack: return read_motion_pack(in);
    }
    return before;
}

} // namespace

int XServer_write4d(Writer& out, MovementChanges changed, const FullMovement& movement) {
    const PositionForm position_form = choose_position_form(changed, movement.position);
    write_position(out, position_form, movement.position);
    const MotionForm motion_form = write_motion(out, changed, movement.motion);
    // For x = 300 alone changed in position, with a new direction of 45 and speed 3, the forms are
    // 4 and 2, so the code is 4 << 2 | 2 = 18 and the message id 190 + 18 = 208.
    return static_cast<int>(position_form) << position_shift | static_cast<int>(motion_form);
}

FullMovement read_compact_movement(Reader& in, int code, FullMovement before) {
    const auto position_form = static_cast<PositionForm>(code >> position_shift);
    const Position position = read_position(in, position_form, before.position);
    // An empty rest keeps the old motion. This looks at the whole reader, so the movement must be
    // the last thing in its message.
    if (in.remaining() == 0) {
        return {position, before.motion};
    }
    return {position, read_motion(in, static_cast<MotionForm>(code & 3), before.motion)};
}

} // namespace tolvane::wire
