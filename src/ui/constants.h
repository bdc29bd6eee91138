// The values of the document language, and the "@" constants that can stand for them.
#pragma once

#include "ui/element.h"

#include <map>

namespace tolvane {

struct Ui;

/// By name, "@" included.
using ConstantMap = std::map<std::string, Value, std::less<>>;

/// The value of "$" and hexadecimal digits, a quoted text, an "@" constant, a keyword or a decimal
/// number; 0 for the empty text. Anything else is a fatal error, which names `owner`, the property
/// or constant that the value was for. With null for `constants`, none may be used.
Value wle_parse_value(std::string_view text, const ConstantMap* constants,
                      std::string_view owner = {});

/// Reads a constants section, "@name:value;" for each. The first definition of a name wins, and
/// "@" values are looked up in `constants`.
ConstantMap wle_parse_valuelist(std::string_view section, const ConstantMap* constants);

/// Sets the theme constant "@" + `name` for the documents loaded from now on.
void wle_set_constant(Ui& ui, const Value& name, Value value);

/// The constants of the document loaded as `root`; null for any other element.
const ConstantMap* wle_get_constantdata(const Ui& ui, ElementId root);

} // namespace tolvane
