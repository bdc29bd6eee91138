#include "core/wire/compact_movement.h"

#include <cmath>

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

enum class AxisForm { none, u16, s32, halved };

/// Bits 1-0 of the code.
enum class MotionForm { direction_or_none, speed, byte, pack };

constexpr int position_shift = 2;
constexpr double direction_step = 360.0 / 256;
constexpr double speed_steps = 8;
constexpr int speed_byte_zero = 128;

AxisForm x_form(PositionForm form) {
    return static_cast<AxisForm>(static_cast<int>(form) >> 2);
}

AxisForm y_form(PositionForm form) {
    return static_cast<AxisForm>(static_cast<int>(form) & 3);
}

bool within(double number, double highest) {
    return number >= 0 && number <= highest;
}

bool is_even(double number) {
    return std::fmod(std::trunc(number), 2) == 0;
}

PositionForm form_for_both(Position position) {
    const auto both_within = [&](double highest) {
        return within(position.x, highest) && within(position.y, highest);
    };
    if (both_within(255)) {
        return PositionForm::both_u8;
    }
    if (both_within(510) && is_even(position.x) && is_even(position.y)) {
        return PositionForm::both_halved;
    }
    if (both_within(4095)) {
        return PositionForm::packed;
    }
    return both_within(65535) ? PositionForm::both_u16 : PositionForm::both_s32;
}

PositionForm choose_position_form(MovementChanges changed, Position position) {
    if (position == Position{}) {
        return PositionForm::origin;
    }
    if (changed.x && changed.y) {
        return form_for_both(position);
    }
    if (changed.x) {
        return within(position.x, 65535) ? PositionForm::x_u16 : PositionForm::x_s32;
    }
    if (!changed.y) {
        return PositionForm::none;
    }
    if (position.y >= 0 && position.y < 510 && is_even(position.y)) {
        return PositionForm::y_halved;
    }
    return within(position.y, 4095) ? PositionForm::y_u16 : PositionForm::y_s32;
}

void write_axis(Writer& out, AxisForm form, double coordinate) {
    switch (form) {
    case AxisForm::none: break;
    case AxisForm::u16: out.unsigned_bytes(nearest_whole(coordinate), 2); break;
    case AxisForm::s32: out.s32(nearest_whole(coordinate)); break;
    case AxisForm::halved: out.unsigned_bytes(nearest_whole(coordinate / 2), 1); break;
    }
}

double read_axis(Reader& in, AxisForm form, double before) {
    switch (form) {
    case AxisForm::none: break;
    case AxisForm::u16: return in.u16();
    case AxisForm::s32: return in.s32();
    case AxisForm::halved: return in.u8() * 2;
    }
    return before;
}

void write_position(Writer& out, PositionForm form, Position position) {
    switch (form) {
    case PositionForm::origin: break;
    case PositionForm::packed: write_position_pack(out, position); break;
    case PositionForm::both_u8:
        out.unsigned_bytes(nearest_whole(position.x), 1);
        out.unsigned_bytes(nearest_whole(position.y), 1);
        break;
    case PositionForm::both_halved:
        write_axis(out, AxisForm::halved, position.x);
        write_axis(out, AxisForm::halved, position.y);
        break;
    default: write_axis(out, x_form(form), position.x); write_axis(out, y_form(form), position.y);
    }
}

Position read_position(Reader& in, PositionForm form, Position before) {
    switch (form) {
    case PositionForm::origin: return {};
    case PositionForm::packed: return read_position_pack(in);
    case PositionForm::both_u8: return {in.u8() * 1.0, in.u8() * 1.0};
    case PositionForm::both_halved: return {in.u8() * 2.0, in.u8() * 2.0};
    default: return {read_axis(in, x_form(form), before.x), read_axis(in, y_form(form), before.y)};
    }
}

MotionForm write_motion(Writer& out, MovementChanges changed, Motion motion) {
    const bool fits_one_byte =
        std::fmod(motion.direction * 2, 45) == 0 && motion.speed >= -8 && motion.speed <= 7;
    if (changed.direction && fits_one_byte) {
        write_motion_byte(out, motion);
        return MotionForm::byte;
    }
    if (!changed.speed) {
        if (changed.direction) {
            // The low byte alone is written, so a full turn is 0 again.
            out.unsigned_bytes(nearest_whole(motion.direction / direction_step), 1);
        }
        return MotionForm::direction_or_none;
    }
    const int speed_byte = nearest_whole(motion.speed * speed_steps + speed_byte_zero);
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
    return static_cast<int>(position_form) << position_shift | static_cast<int>(motion_form);
}

FullMovement read_compact_movement(Reader& in, int code, FullMovement before) {
    const auto position_form = static_cast<PositionForm>(code >> position_shift);
    const Position position = read_position(in, position_form, before.position);
    if (in.remaining() == 0) {
        return {position, before.motion};
    }
    return {position, read_motion(in, static_cast<MotionForm>(code & 3), before.motion)};
}

} // namespace tolvane::wire
