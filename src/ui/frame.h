// What lies behind and around an element's content: shadow, background, sprite and border.
#pragma once

#include "ui/element.h"

namespace tolvane {

struct Engine;

/// Borders and shadows are drawn ring by ring, and end here whatever a document asks for.
inline constexpr int widest_frame = 2048;

/// An opacity up to this is not worth drawing.
inline constexpr double faintest_alpha = 0.01;

/// Draws the frame that `style` gives an element at `area`.
void draw_frame(Engine& engine, const Styling& style, const Rect& area);

} // namespace tolvane
