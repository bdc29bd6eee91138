// Scroll boxes: a column of children seen through a box, with a bar along its right edge. Only
// the visible band is ever stepped or painted, so the length of the column costs nothing.
#pragma once

#include "ui/step.h"

namespace tolvane {

inline constexpr double scroll_bar_width = 10;

/// One frame of a scroll box: it scrolls, steps its visible children unless it is moving, and
/// paints them on its surface at `alpha`. The box's own coordinates start at `origin` in the room.
void step_scroll_box(Ui& ui, ElementId id, const PointerContact& pointer, Point origin,
                     double alpha);

/// Notes where the children lie, once they have been placed.
void index_scrolled_children(const Ui& ui, Element& box);

} // namespace tolvane
