// Drawing a tree where the layout and the tweens have left it.
#pragma once

#include "ui/element.h"

namespace tolvane {

struct Ui;

/// Draws the tree under `root`, parents first. Each element draws at its own alpha, whatever
/// `alpha` is. With `cull`, an element that is empty or outside the room is left out with its
/// subtree. The pen stays as the last layer set it.
void wle_draw(Ui& ui, ElementId root, double alpha, bool cull);

/// Draws the tree under `root`, all of it, moved by `shift`.
void draw_tree_shifted(Ui& ui, ElementId root, Point shift);

} // namespace tolvane
