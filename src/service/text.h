// What the service takes as text from a client: only what every client can show and store again.
#pragma once

#include "engine/value.h"

#include <string_view>

namespace tolvane::service {

/// Whether `text` is well-formed UTF-8: no stray or cut bytes, no overlong forms, no surrogates,
/// nothing past U+10FFFF.
bool is_utf8(std::string_view text);

/// Whether `value` is a number, or a text that `is_utf8` takes.
bool is_utf8_or_number(const Value& value);

} // namespace tolvane::service
