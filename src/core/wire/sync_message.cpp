/*
 * The head of a sync message opens with a flags byte that picks the shortest suitable layout for
 * what follows: object, position, motion and sometimes a variable count. The writer settles all
 * the flags first and then writes by them, and the reader branches on the same bits in the same
 * order. A change to a form or a bit must therefore be made on both sides.
 */
#include "core/wire/sync_message.h"

#include <algorithm>

namespace tolvane::wire {
namespace {

// The flags: the form of x in bits 7-6, of y in bits 5-4, and these below.
constexpr int x_shift = 6;
constexpr int y_shift = 4;
constexpr int wide_object = 0b1000;
constexpr int packed_motion = 0b0100;
/// The number of variables, or with both bits set, that a byte of its own holds it.
constexpr int count_bits = 0b0011;

/// x has no s32 form of its own. That value says that y's bits hold one of these.
enum class JointForm { origin, diagonal, packed, both_s32 };
// An x form of 3 is thus an escape, and y's bits must then be read as a `JointForm`.
constexpr AxisForm joint = AxisForm::s32;

AxisForm form_for_axis(double coordinate) {
    if (within(coordinate, 0, 255)) {
        return AxisForm::u8;
    }
    // Smaller values have already left as u8, so this serves 256 to 510: 300 travels as 150, while
    // 301 needs a u16.
    if (halves_into_a_byte(coordinate)) {
        return AxisForm::halved;
    }
    return within(coordinate, 0, 65535) ? AxisForm::u16 : AxisForm::s32;
}

int position_flags(AxisForm x_form, auto y_form) {
    return static_cast<int>(x_form) << x_shift | static_cast<int>(y_form) << y_shift;
}

int choose_position_flags(Position position) {
    const auto [x, y] = position;
    // The pack spends three bytes on both coordinates, one fewer than two u16 fields. It gains
    // nothing once either coordinate fits in a single byte, so those are left to the separate
    // forms.
    const auto suits_the_pack = [](double coordinate) {
        return within(coordinate, 255, 4095) && !halves_into_a_byte(coordinate);
    };
    if (position == Position{}) {
        return position_flags(joint, JointForm::origin);
    }
    // Equality is tested after rounding, so 300.2 and 299.8 share one u16 of 300. Checking the
    // range of x is enough, as y rounds to the same number.
    if (nearest_whole(x) == nearest_whole(y) && within(x, 0, 65535)) {
        return position_flags(joint, JointForm::diagonal);
    }
    if (suits_the_pack(x) && suits_the_pack(y)) {
        return position_flags(joint, JointForm::packed);
    }
    // This test must precede the last line: an s32 form for x would be mistaken for the joint
    // marker. A y outside the range needs no such care and can be s32 beside a short x.
    if (!within(x, 0, 65535)) {
        return position_flags(joint, JointForm::both_s32);
    }
    // For (300, 1000) the forms are halved and u16, which gives the flags 0x60.
    return position_flags(form_for_axis(x), form_for_axis(y));
}

AxisForm x_form_of(int flags) {
    // No mask is needed while the flags fit in one byte, because x has the two highest bits.
    return static_cast<AxisForm>(flags >> x_shift);
}

template <class Form>
Form y_form_of(int flags) {
    return static_cast<Form>(flags >> y_shift & 3);
}

void write_position(Writer& out, int flags, Position position) {
    if (x_form_of(flags) != joint) {
        write_coordinate(out, x_form_of(flags), position.x);
        write_coordinate(out, y_form_of<AxisForm>(flags), position.y);
        return;
    }
    switch (y_form_of<JointForm>(flags)) {
    case JointForm::origin: break;
    case JointForm::diagonal: write_coordinate(out, AxisForm::u16, position.x); break;
    case JointForm::packed: write_position_pack(out, position); break;
    case JointForm::both_s32:
        write_coordinate(out, AxisForm::s32, position.x);
        write_coordinate(out, AxisForm::s32, position.y);
        break;
    }
}

Position read_position(Reader& in, int flags) {
    if (x_form_of(flags) != joint) {
        // Braces evaluate from left to right, so x is read before y. Plain call arguments would
        // not promise that order.
        return {read_coordinate(in, x_form_of(flags)),
                read_coordinate(in, y_form_of<AxisForm>(flags))};
    }
    switch (y_form_of<JointForm>(flags)) {
    case JointForm::origin: return {};
    case JointForm::diagonal: {
        const double both = in.u16();
        return {both, both};
    }
    case JointForm::packed: return read_position_pack(in);
    case JointForm::both_s32: break;
    }
    return {read_coordinate(in, AxisForm::s32), read_coordinate(in, AxisForm::s32)};
}

bool fits_the_motion_byte(Motion motion) {
    // Doubling turns the 22.5 degree steps into whole multiples of 45: 67.5 gives 135 and fits, 68
    // gives 136 and does not.
    return nearest_whole(motion.direction * 2) % 45 == 0 && within(motion.speed, -8, 7);
}

} // namespace

void write_sync_head(Writer& out, const SyncHead& head) {
    const auto& [position, motion] = head.movement;
    // Counts of 0 to 2 fit in the flags. From 3 up both bits are set and the count gets its own
    // byte, so even 3 needs one.
    const int flags = choose_position_flags(position) |
                      (within(head.object, 0, 255) ? 0 : wide_object) |
                      (fits_the_motion_byte(motion) ? 0 : packed_motion) |
                      std::min<int>(head.variable_count, count_bits);
    out.u8(static_cast<std::uint8_t>(flags));
    // A negative object fails the byte test and goes out as four bytes, from which the reader's
    // s32 restores the sign.
    out.unsigned_bytes(static_cast<std::uint32_t>(head.object), flags & wide_object ? 4 : 1);
    write_position(out, flags, position);
    if (flags & packed_motion) {
        write_motion_pack(out, motion);
    } else {
        write_motion_byte(out, motion);
    }
    if ((flags & count_bits) == count_bits) {
        out.u8(head.variable_count);
    }
}

SyncHead read_sync_head(Reader& in) {
    // If the message is empty the flags read as 0, and the missing motion byte then decodes to
    // speed -8. The result means something only while the reader has not failed.
    const int flags = in.u8();
    SyncHead head;
    head.object = flags & wide_object ? in.s32() : in.u8();
    head.movement.position = read_position(in, flags);
    head.movement.motion = flags & packed_motion ? read_motion_pack(in) : read_motion_byte(in);
    head.variable_count = static_cast<std::uint8_t>(flags & count_bits);
    // Both bits set is never the count itself, only the sign that the byte after the motion holds
    // it.
    if (head.variable_count == count_bits) {
        head.variable_count = in.u8();
    }
    return head;
}

} // namespace tolvane::wire
