// The blocks that stand in the world room, at most one to a cell.
#pragma once

#include "engine/instances.h"
#include "game/world/cells.h"

namespace tolvane {

struct Game;

/// The name under which a sign's text is shown in the chat.
inline constexpr std::string_view sign_name = "Sign";

/// The block in `cell`, or null.
Instance* block_at(const Game& game, Cell cell);

/// The character of the block in `cell`, or `empty_code`.
char block_code_at(const Game& game, Cell cell);

/// Makes `cell` hold the block that `code` stands for, or nothing, on this client only. A block of
/// the right kind is left standing.
void block_put(Game& game, Cell cell, char code);

/// Defines the block objects and their parents, `obj_block` and `obj_wall`.
void blocks_define(Game& game);

} // namespace tolvane
