// An argument of the API that may be a number or a text.
#pragma once

#include "engine/resources.h"

namespace tolvane {

/// A `Value` that only borrows its text, so that passing one never allocates. Like a
/// `std::string_view`, it is for parameters.
class Argument {
public:
    Argument(std::string_view text) : borrowed(text) {}
    Argument(const std::string& text) : borrowed(text) {}
    Argument(const char* text) : borrowed(text) {}
    Argument(const Value& value);
    template <class Number>
    requires std::is_arithmetic_v<Number> Argument(Number amount) : number(amount) {}
    /// An id, such as a script's, counts as its number.
    template <class Id>
    requires std::is_enum_v<Id> Argument(Id id) : number(number_of(id)) {}

    bool is_text() const { return borrowed.has_value(); }
    bool is_number() const { return number.is_number(); }

    /// Empty unless it is a text.
    std::string_view text() const { return borrowed.value_or(""); }
    /// 0 unless it is a number.
    double real() const { return number.real(); }
    /// A copy to keep. A missing value becomes 0.
    Value value() const;
    /// Whether it is of the same kind as `stored`, and equal to it.
    bool equals(const Value& stored) const;

private:
    std::optional<std::string_view> borrowed;
    Value number;
};

/// Whether `value` is a number of any kind.
inline bool XServer_is_real(const Argument& value) {
    return value.is_number();
}

/// 0 for a missing value, any other as it is.
Value XSHs_remove_undef_ined(const Value& value);

/// The script with that number; none for a text, and for a number that could be no script's.
ScriptId to_script(const Argument& script);

} // namespace tolvane
