// The block placer, `obj_place`: the cursor on the grid, and the rules of building.
#pragma once

#include "game/items.h"

namespace tolvane {

struct Game;

/// The selected item; none while there is no placer.
ItemNumber placer_item(const Game& game);

/// Does nothing while there is no placer.
void placer_select(Game& game, ItemNumber item);

void placer_define(Game& game);

} // namespace tolvane
