// The row keepers, `obj_save`: one to a row, keeping its blocks and its stored code alike.
#pragma once

#include "game/world/cells.h"

namespace tolvane {

struct Game;

/// The code of the blocks that stand in that row of the room.
RowCode world_get_code(const Game& game, int row);

/// Creates the blocks of `code` in that row, on this client only. Its empty cells change nothing.
void world_load_code(Game& game, int row, const RowCode& code);

/// Loads a row that a peer has sent: now, or when the world that is being entered has loaded.
void row_load(Game& game, int row, const RowCode& code);

void rows_define(Game& game);

} // namespace tolvane
