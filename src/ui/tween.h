// Element states, and the tweens that carry an element from one to the next.
#pragma once

#include "ui/element.h"

namespace tolvane {

struct Ui;

/// Starts a tween from where the element stands, cutting off a running one. Returns the to-copy,
/// into which the caller writes the target values.
ElementId wle_tween(Ui& ui, ElementId id);

/// Plays the state in `slot` on the element, and with `recursive` on all its descendants. An
/// element is passed over if it lacks the state or is already in it, and by a shake while it
/// tweens. Does nothing for none.
void wle_perform(Ui& ui, ElementId id, Slot slot, bool recursive);

/// Plays on-open on the whole tree.
void wle_show(Ui& ui, ElementId id);

/// Plays on-close on the whole tree.
void wle_close(Ui& ui, ElementId id);

/// Moves a running tween on by one frame, and raises `tween_end` if that finishes it. A tween that
/// has just started sets `layout_requested`.
void step_tween(Ui& ui, ElementId id, bool& layout_requested);

/// Stops the element's tween, if it has one, where it stands and without an event.
void drop_tween(Ui& ui, ElementId id);

/// Whether a tween that moves or resizes something is running in the tree under `root`.
bool tween_needs_layout(const Ui& ui, ElementId root);

} // namespace tolvane
