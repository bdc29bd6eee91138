// The store, which sells blocks for gems.
#pragma once

#include "engine/resources.h"

namespace tolvane {

struct Game;

/// The store screen shows its tiles in rows of this many, the advertisement's last.
inline constexpr int store_columns = 6;

/// The objects of the tiles, in the order they are shown.
std::vector<ObjectId> store_tiles();

void store_define(Game& game);

} // namespace tolvane
