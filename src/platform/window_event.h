// Input as the window reports it: with what a text field needs to know and the game does not.
#pragma once

#include "engine/input.h"

namespace tolvane {

struct WindowEvent : InputEvent {
    bool repeated = false; ///< The key, or the text, comes from a key that is being held.
    bool shift = false;
    bool control = false;
};

} // namespace tolvane
