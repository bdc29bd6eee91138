// Where the player stands with the service: a moderator, or banned.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvane {

struct Game;

/// Whether the service has given this player any admin rights.
bool is_moderator(Game& game);

/// The same of any player, this one included.
bool is_moderator(Game& game, std::int64_t player);

/// Bans the player's own account, says why and leaves the world. The loading screen then keeps the
/// player out until the time has passed.
void self_ban(Game& game, double seconds, std::string_view reason);

} // namespace tolvane
