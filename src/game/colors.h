// The colours of the game's texts. They travel in chat lines and player variables.
#pragma once

#include "engine/geometry.h"

namespace tolvane {

inline constexpr Color red = rgb(255, 0, 0);
inline constexpr Color green = rgb(0, 255, 0);
inline constexpr Color cyan = rgb(0, 255, 255);
inline constexpr Color grey = rgb(128, 128, 128);
inline constexpr Color purple = rgb(128, 0, 128);
inline constexpr Color orange = rgb(255, 160, 64);

/// `color` for a dark ground: red and anything darker, like the moderators' purple, is lightened.
Color legible(Color color);

} // namespace tolvane
