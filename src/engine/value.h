// The one dynamic value of the program, and the conversions between numbers and text.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tolvane {

/// Missing, a real, a 64-bit integer or a text.
class Value {
public:
    Value() = default;
    Value(double real) : held(real) {}
    /// Only an `std::int64_t` stays an integer; every other integral type becomes a real.
    Value(std::int64_t integer) : held(integer) {}
    Value(std::integral auto number) : held(static_cast<double>(number)) {}
    Value(std::string text) : held(std::move(text)) {}
    Value(std::string_view text) : held(std::string(text)) {}
    Value(const char* text) : held(std::string(text)) {}

    bool is_missing() const { return std::holds_alternative<std::monostate>(held); }
    bool is_real() const { return std::holds_alternative<double>(held); }
    bool is_integer() const { return std::holds_alternative<std::int64_t>(held); }
    bool is_number() const { return is_real() || is_integer(); }
    bool is_text() const { return std::holds_alternative<std::string>(held); }

    /// The number held; 0 for a text or a missing value.
    double real() const;
    /// The number held, without its fraction; 0 when it is no number or does not fit.
    std::int64_t integer() const;
    /// The text held; empty for a number or a missing value.
    std::string_view text() const;

    /// Numbers are equal by amount, whatever their kind; a number never equals a text.
    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, double, std::int64_t, std::string> held;
};

/// A whole number without a decimal point, any other rounded to two decimals.
std::string number_to_text(double number);

/// The decimal number that `text` spells, blanks around it ignored. Nothing if it spells none, or
/// one that is not finite.
std::optional<double> parse_number(std::string_view text);

/// A text as it is, a number as `number_to_text` writes it, a missing value as the empty text.
std::string to_text(const Value& value);

/// A number as it is, a text as the number it spells; 0 for everything else.
double to_number(const Value& value);

/// A number passed as a flag counts as true only above one half.
constexpr bool is_true(double flag) {
    return flag > 0.5;
}

/// `number` without its fraction, if that lies in `low..high`. The way from a number that came
/// from outside to an index or a size: NaN and the infinities give nothing.
std::optional<int> to_int(double number, int low = INT32_MIN, int high = INT32_MAX);

} // namespace tolvane
