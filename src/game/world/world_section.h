// What the service stores of a world: the section of the game INI that bears its name.
#pragma once

#include "game/world/cells.h"

#include <cstdint>

namespace tolvane {

struct Game;

/// The session in which the world was last visited; nothing while the world is not active.
std::optional<double> stored_session_id(Game& game, std::string_view world);
void store_session_id(Game& game, std::string_view world, double session);

/// The display name of the player whose lock stands in the world; empty when it is not locked.
std::string stored_owner(Game& game, std::string_view world);
/// An empty name unlocks the world.
void store_owner(Game& game, std::string_view world, std::string_view owner);

/// Allocates nothing.
RowCode stored_row(Game& game, std::string_view world, int row);
/// An empty row takes up no key.
void store_row(Game& game, std::string_view world, int row, const RowCode& code);

std::string stored_sign(Game& game, std::string_view world, Cell cell);
void store_sign(Game& game, std::string_view world, Cell cell, std::string_view text);
void erase_sign(Game& game, std::string_view world, Cell cell);

} // namespace tolvane
