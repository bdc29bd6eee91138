// The engine's built-in variables by name, so that a sync can carry them.
#pragma once

#include "engine/value.h"

namespace tolvane {

struct Engine;
struct Instance;

/// A built-in variable of the instance, or of the engine as a whole; 0 for any other name.
Value XServer_variable_local_get(const Engine& engine, const Instance& instance,
                                 std::string_view name);

/// Sets the instance's position, visibility, depth, or one of its sprite, image or timeline fields.
/// Any other name, and any value that is no finite number, writes nothing.
void XServer_variable_local_set(Instance& instance, std::string_view name, const Value& value);

} // namespace tolvane
