/*
 * Wraps a script's argument, holding text apart from every other value, so that it can be compared
 * or turned into a script id.
 */
#include "core/argument.h"

namespace tolvane {

Argument::Argument(const Value& value) {
    if (value.is_text()) {
        borrowed = value.text();
    } else {
        number = value;
    }
}

Value Argument::value() const {
    return borrowed ? Value(*borrowed) : XSHs_remove_undef_ined(number);
}

bool Argument::equals(const Value& stored) const {
    // Text is compared in place, without building a value; a missing argument compares as 0.
    return borrowed ? stored.is_text() && stored.text() == *borrowed : stored == value();
}

Value XSHs_remove_undef_ined(const Value& value) {
    return value.is_missing() ? Value(0) : value;
}

ScriptId to_script(const Argument& script) {
    // Text, or a number that gives no int, means no script.
    const auto number = script.is_number() ? to_int(script.real()) : std::nullopt;
    return number ? ScriptId{*number} : ScriptId::none;
}

} // namespace tolvane
