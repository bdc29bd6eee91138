// Numbers and texts in the fewest bytes that a precision allows. One byte, the send type, says
// which form follows.
#pragma once

#include "core/wire/strings.h"
#include "engine/value.h"

namespace tolvane::wire {

/// 0 to 119: a magnitude in steps of 1 / factor, with the factor in bits 3-6, the byte count less
/// one in bits 1-2 and the sign in bit 0. The other forms are named.
enum class SendType : std::uint8_t {
    short_text = 120, ///< Plus its length, at most 3.
    text = 124,       ///< With a u8 length.
    long_text = 125,  ///< A wire string.
    f32 = 126,
    f64 = 127,
    small_integer = 128, ///< Plus 64, plus the integer from -64 to 63. No bytes follow.
};

/// The error that stored values and variables accept unless they are told otherwise.
inline constexpr double default_precision = 0.01;
/// The error that the values of a P2P message accept.
inline constexpr double p2p_precision = 0.00001;

/// The smallest form that holds `value` to within `precision`. A missing value counts as 0.
SendType XShs_ve_getBestWayToSend(const Value& value, double precision);

/// Writes the best send type for `value`, then the value.
void XShs_ve_writeValue(Writer& out, const Value& value, double precision);

/// Writes the value alone, in a form that `XShs_ve_getBestWayToSend` chose for it.
void XShs_ve_writeValue(Writer& out, const Value& value, SendType type);

/// Reads a send type, then the value.
Value XShs_ve_readValue(Reader& in);

/// Reads a value whose form is known.
Value XShs_ve_readValue(Reader& in, SendType type);

/// 1, 2, 5, 10, 20 and so on up to 50,000, for a `variable_type` from 0 to 14.
double XShs_ve_getDivideFactor(int variable_type);

/// The number of steps of 1 / `factor` nearest to `magnitude`, halves upward.
double XShs_ve_getRepresentation(double factor, double magnitude);

/// The magnitude that so many steps stand for.
double XShs_ve_getOriginalValue(double factor, double representation);

} // namespace tolvane::wire
