// The avatars of the other players, `obj_other_player`, which the client creates and places. They
// are seen, punched and taken from only in a world.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolvane {

struct Game;

/// A held item that this player has asked for and whose holder has not yet given it up. Two who
/// touch the holder at once both ask; the holder gives the item to one of them.
struct Take {
    std::int64_t holder;
    std::string key;
};

/// Oldest first. A holder who never answers leaves its take here, up to a bound.
struct Takes {
    std::vector<Take> awaited;
};

/// The holder has given up the item that this player asked for: it is added to the inventory, and
/// the line names the holder as the service knows it. A gift that nobody asked for is ignored.
void item_given(Game& game, std::int64_t holder, std::string_view key);

void other_players_define(Game& game);

} // namespace tolvane
