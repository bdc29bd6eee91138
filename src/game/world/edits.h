// The way of an edit: from the player who pays for it, through the service, into every room.
#pragma once

#include "game/items.h"
#include "game/world/visits.h"

namespace tolvane {

/// Whether the player may change the world on the screen.
bool may_build(Game& game);

/// Whether a lock stands in that visit's world, or is on its way there.
bool lock_exists(Game& game, const Visit& visit);

/// Sends and stores the placing of a block in the world on the screen, of which there must be one.
/// The block appears when the service relays the edit back.
void block_create(Game& game, Cell cell, const Item& item);

/// The same for breaking the block in `cell`, of which there must be one. Its drops are credited at
/// once.
void block_destroy(Game& game, Cell cell);

/// Deletes what is stored on behalf of a block that has gone from the world on the screen: a sign's
/// text, or with the last lock the owner.
void block_forget(Game& game, Cell cell, char code);

/// Applies an edit that the service has relayed, if `sender` had the right to make it. False if
/// it was not applied.
bool edit_receive(Game& game, std::int64_t sender, Edit edit);

} // namespace tolvane
