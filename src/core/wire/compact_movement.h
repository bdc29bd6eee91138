// A player's movement in the fewest bytes: only what has changed, in forms that a six-bit code
// names. The code travels in the message id.
#pragma once

#include "core/wire/motion.h"

namespace tolvane::wire {

struct MovementChanges {
    bool x = false;
    bool y = false;
    bool speed = false;
    bool direction = false;

    bool any() const { return x || y || speed || direction; }
};

/// Writes the changed parts of `movement`, and returns the code of the forms it chose, 0 to 63.
int XServer_write4d(Writer& out, MovementChanges changed, const FullMovement& movement);

/// Reads a movement with that code. What the message leaves out is taken from `before`.
FullMovement read_compact_movement(Reader& in, int code, FullMovement before);

} // namespace tolvane::wire
