// One frame in the life of a window: tweens advance, and input becomes events.
#pragma once

#include "ui/element.h"

namespace tolvane {

struct Ui;

/// How the pointer and its left button stand toward one element in this frame.
struct PointerContact {
    Point position; ///< In the element's coordinates.
    bool over = false;
    bool pressed = false; ///< Went down over it.
    bool held = false;    ///< Is down over it, since an earlier frame.
};

/// Steps the window with the pointer of this frame, then lays it out in `area` if anything asked
/// for that or the rectangle has changed.
void wle_tick(Ui& ui, ElementId root, const Rect& area);

/// Steps every element that is in the room, in document order. Returns whether the tree must be
/// laid out again.
bool wle_step(Ui& ui, ElementId root, Point pointer);

/// Steps one child of a scroll box. `pointer` is in the box's content, whose top-left corner lies
/// at `origin` in the room.
void step_scrolled_tree(Ui& ui, ElementId root, Point pointer, Point origin);

} // namespace tolvane
