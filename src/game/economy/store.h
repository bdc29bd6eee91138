// The store, which sells blocks for gems.
#pragma once

#include "engine/resources.h"

namespace tolvane {

struct Game;

/// The objects of the tiles, in the order they are shown.
std::vector<ObjectId> store_tiles();

void store_define(Game& game);

} // namespace tolvane
