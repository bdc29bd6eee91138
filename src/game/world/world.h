// Entering and leaving worlds, and who may change them.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvane {

struct Game;

/// Goes to the world of that name, in any case, through the loading screen. An inactive world is
/// activated first if the player agrees and the account has an activation left. The name of the
/// system section is refused, and so is one too long for a session's tag.
void world_enter(Game& game, std::string_view typed_name);

/// Says goodbye and goes to the worlds menu, through the loading screen.
void world_leave(Game& game);

/// Announces the arrival in the world room and works out `access` from the world's owner.
void world_initialize(Game& game);

/// Grants or withdraws `access` now that `owner` holds the lock; empty means that nobody does.
void world_locked(Game& game, std::string_view owner);

/// Whether `player` is another one whose display name is not known. It is forgotten as soon as the
/// player leaves, which can be before its last messages are handled.
bool is_nameless(Game& game, std::int64_t player);

/// Whether `player` may change `world`: anyone while it is not locked, else its owner, who is known
/// by display name, and the moderators.
bool has_edit_right(Game& game, std::string_view world, std::int64_t player);

/// Defines the world room and all that stands in it: blocks, placer, avatars and HUD.
void world_define(Game& game);

} // namespace tolvane
