/*
 * `Value` reads never fail: asking for a kind that is not held gives 0 or an empty text. The free
 * functions convert between numbers and text on top of those reads, and `to_text` and `to_number`
 * choose the route by the kind held.
 */
#include "engine/value.h"

#include "utf8/utf8.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tolvane {

double Value::real() const {
    if (const auto* integer = std::get_if<std::int64_t>(&held)) {
        return static_cast<double>(*integer);
    }
    const auto* real = std::get_if<double>(&held);
    return real ? *real : 0;
}

std::int64_t Value::integer() const {
    if (const auto* integer = std::get_if<std::int64_t>(&held)) {
        return *integer;
    }
    const double number = real();
    // The upper bound is exclusive because 2^63 itself does not fit. NaN fails both comparisons
    // and gives 0.
    return number >= -0x1p63 && number < 0x1p63 ? static_cast<std::int64_t>(number) : 0;
}

std::string_view Value::text() const {
    const auto* text = std::get_if<std::string>(&held);
    return text ? std::string_view(*text) : std::string_view();
}

bool Value::operator==(const Value& other) const {
    // Only a real against an integer is compared as doubles; two integers are compared exactly
    // below, and two missing values are equal.
    if (held.index() != other.held.index() && is_number() && other.is_number()) {
        return real() == other.real();
    }
    return held == other.held;
}

std::string number_to_text(double number) {
    std::array<char, 320> digits; // The largest double has 309.
    // So 5.0 becomes "5" and 2.5 becomes "2.50".
    const int decimals = number == std::floor(number) ? 0 : 2;
    // Adding zero turns -0 into 0.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number + 0.0,
                                       std::chars_format::fixed, decimals);
    return {digits.data(), written.ptr};
}

std::optional<double> parse_number(std::string_view text) {
    text = trimmed(text);
    // `from_chars` accepts no leading plus, so "+5" loses it. "+-5" keeps it and is refused, where
    // stripping would have made it -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    double number = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, number);
    // The end test refuses "12px"; the finite test is needed because `from_chars` also reads "inf"
    // and "nan".
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

std::string to_text(const Value& value) {
    // Written directly, as a detour through double would lose digits beyond 2^53.
    if (value.is_integer()) {
        return std::to_string(value.integer());
    }
    return value.is_real() ? number_to_text(value.real()) : std::string(value.text());
}

double to_number(const Value& value) {
    return value.is_text() ? parse_number(value.text()).value_or(0) : value.real();
}

std::optional<int> to_int(double number, int low, int high) {
    // The fraction goes before the range test: for 0..9, 9.7 gives 9 and -0.5 gives 0.
    const double whole = std::trunc(number);
    if (whole >= low && whole <= high) {
        return static_cast<int>(whole);
    }
    return std::nullopt;
}

} // namespace tolvane
