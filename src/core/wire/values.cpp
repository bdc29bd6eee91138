/*
 * Picks a form for a value from the cheapest up: a text by its length, a whole number inside the
 * type byte itself, a scaled integer, and last a float or double. Writer and reader share nothing
 * but that type byte, so both depend on the same factor table and bit layout. The type byte does
 * not carry the step count, which is worked out again when writing, so a value must be written
 * with the type chosen for it.
 */
#include "core/wire/values.h"

#include <array>
#include <cmath>

namespace tolvane::wire {
namespace {

// Only the index travels, so moving an entry changes what the bytes mean. There is no room for a
// sixteenth: index 15 would pack to 15 << 3 = 120, which is already `short_text`.
constexpr std::array<double, 15> divide_factors{1,   2,    5,    10,   20,    50,    100,  200,
                                                500, 1000, 2000, 5000, 10000, 20000, 50000};
// From here to 63 are 128 values, which exactly fill the type bytes 128 to 255.
constexpr int smallest_small_integer = -64;
constexpr int largest_small_integer = 63;
constexpr std::size_t longest_short_text = 3;
constexpr std::size_t longest_byte_text = 255;
/// Errors that differ by no more than this count as the same.
constexpr double negligible = 0.00001;
// Lower than a float's true limit of about 3.4e38, so a number sent as f32 does not turn into an
// infinity in the writer.
constexpr double largest_f32 = 1e38;

/// The fields of a send type below `SendType::short_text`.
struct ScaledForm {
    int variable_type;
    int byte_count;
    bool negative;
};

// For example, -2.75 as 55 steps of 1/20 in one byte has variable type 4 and packs to 4 << 3 | 0
// << 1 | 1 = 33.
SendType pack(ScaledForm form) {
    return static_cast<SendType>(form.variable_type << 3 | (form.byte_count - 1) << 1 |
                                 (form.negative ? 1 : 0));
}

ScaledForm unpack(SendType type) {
    const int bits = static_cast<int>(type);
    return {bits >> 3, (bits >> 1 & 3) + 1, (bits & 1) != 0};
}

/// How far into the family that starts at `first` a send type lies.
int steps_from(SendType first, SendType type) {
    return static_cast<int>(type) - static_cast<int>(first);
}

SendType best_text_form(std::size_t size) {
    if (size <= longest_short_text) {
        return static_cast<SendType>(static_cast<std::size_t>(SendType::short_text) + size);
    }
    return size <= longest_byte_text ? SendType::text : SendType::long_text;
}

/// The fewest bytes in which some factor meets the precision, and among those the smallest error.
/// A float is what is left when none does, whatever its own rounding.
SendType best_scaled_form(double number, double precision) {
    const double magnitude = std::abs(number);
    const bool needs_double = magnitude > largest_f32 || precision < negligible;
    SendType best = needs_double ? SendType::f64 : SendType::f32;
    int best_size = needs_double ? 8 : 4;
    double best_error = precision;

    // A size that yields a form becomes `best_size`, which ends the loop before a larger one is
    // tried.
    for (int size = 1; size <= 4 && size <= best_size; ++size) {
        const double limit = std::ldexp(1.0, 8 * size);
        if (magnitude > limit) {
            continue;
        }
        for (int variable_type = 0; variable_type < std::ssize(divide_factors); ++variable_type) {
            const double factor = XShs_ve_getDivideFactor(variable_type);
            const double steps = XShs_ve_getRepresentation(factor, magnitude);
            const double error = std::abs(magnitude - XShs_ve_getOriginalValue(factor, steps));
            // Within one size a later factor must win by more than `negligible`, so ties stay with
            // the smaller factor. For 0.5 at a precision of 0.01, factor 1 is off by 0.5, factor 2
            // gives one step without error, and no later factor can beat that.
            const bool is_better =
                error + negligible < best_error || (error <= best_error && size < best_size);
            // Rounding can reach the limit itself: 256 passes the check above for one byte, but
            // its 256 steps would be cut to 0.
            if (steps < limit && is_better) {
                best = pack({variable_type, size, number < 0});
                best_size = size;
                best_error = error;
            }
        }
        if (best_error <= negligible) {
            break;
        }
    }
    return best;
}

void write_scaled(Writer& out, double number, ScaledForm form) {
    const double steps =
        XShs_ve_getRepresentation(XShs_ve_getDivideFactor(form.variable_type), std::abs(number));
    out.unsigned_bytes(static_cast<std::uint64_t>(steps), form.byte_count);
}

double read_scaled(Reader& in, ScaledForm form) {
    const auto steps = static_cast<double>(in.unsigned_bytes(form.byte_count));
    const double magnitude =
        XShs_ve_getOriginalValue(XShs_ve_getDivideFactor(form.variable_type), steps);
    return form.negative ? -magnitude : magnitude;
}

} // namespace

SendType XShs_ve_getBestWayToSend(const Value& value, double precision) {
    if (value.is_text()) {
        return best_text_form(value.text().size());
    }
    const double number = value.real();
    // Only rounding down is tried here. At a precision of 0.01, 5.004 becomes type 128 + 5 + 64 =
    // 197, while 4.996 has a floor of 4 and goes on to the scaled form, as 5 steps of 1.
    const double whole = std::floor(number);
    if (number >= smallest_small_integer && number <= largest_small_integer &&
        number - whole < precision) {
        return static_cast<SendType>(static_cast<int>(SendType::small_integer) +
                                     static_cast<int>(whole) - smallest_small_integer);
    }
    return best_scaled_form(number, precision);
}

void XShs_ve_writeValue(Writer& out, const Value& value, double precision) {
    const SendType type = XShs_ve_getBestWayToSend(value, precision);
    out.u8(static_cast<std::uint8_t>(type));
    XShs_ve_writeValue(out, value, type);
}

// A small integer matches no branch and writes nothing, since its type byte already holds it.
void XShs_ve_writeValue(Writer& out, const Value& value, SendType type) {
    if (type < SendType::short_text) {
        write_scaled(out, value.real(), unpack(type));
    } else if (type < SendType::text) {
        XShs_buffer_writechars(out, value.text());
    } else if (type == SendType::text) {
        out.u8(static_cast<std::uint8_t>(value.text().size()));
        XShs_buffer_writechars(out, value.text());
    } else if (type == SendType::long_text) {
        XServer_writestring(out, value.text());
    } else if (type == SendType::f32) {
        out.f32(value.real());
    } else if (type == SendType::f64) {
        out.f64(value.real());
    }
}

Value XShs_ve_readValue(Reader& in) {
    return XShs_ve_readValue(in, SendType{in.u8()});
}

Value XShs_ve_readValue(Reader& in, SendType type) {
    if (type < SendType::short_text) {
        return read_scaled(in, unpack(type));
    }
    if (type < SendType::text) {
        return XShs_buffer_readchars(in, steps_from(SendType::short_text, type));
    }
    switch (type) {
    case SendType::text: return XShs_buffer_readchars(in, in.u8());
    case SendType::long_text: return XServer_readstring(in);
    case SendType::f32: return in.f32();
    case SendType::f64: return in.f64();
    // Types from 128 up end here: 197 lies 69 steps in, and -64 + 69 = 5.
    default: return smallest_small_integer + steps_from(SendType::small_integer, type);
    }
}

// The index is not checked. The search loop stays within the table, and a type below 120 unpacks
// to at most 119 >> 3 = 14.
double XShs_ve_getDivideFactor(int variable_type) {
    return divide_factors[variable_type];
}

double XShs_ve_getRepresentation(double factor, double magnitude) {
    return std::round(magnitude * factor);
}

double XShs_ve_getOriginalValue(double factor, double representation) {
    return representation / factor;
}

} // namespace tolvane::wire
