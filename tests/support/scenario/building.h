// What a test does and looks at in a world, on top of what any actor can.
#pragma once

#include "game/avatar/avatar.h"
#include "game/items.h"
#include "game/peer_messages.h"
#include "game/world/cells.h"
#include "support/scenario/scenario.h"

namespace tolvane {

inline constexpr int floor_row = world_rows - 1;

/// A row's code, with `blocks` from that column on and nothing else.
std::string row_with(int column, std::string_view blocks);

/// The blocks that stand in that row of the actor's room.
std::string row_seen(Actor& actor, int row);

/// What the service stores of that row; all empty if nothing.
std::string row_stored(Scenario& scenario, std::string_view world, int row);

/// Puts a row into the actor's world, from that column on, without playing for it.
void furnish(Actor& actor, Cell first, std::string_view blocks);

/// The page and slot keys that choose an item, from the page that is open.
std::vector<Key> keys_to_select(Actor& actor, ItemNumber item);

/// Chooses an item with the page and slot keys.
void select(Actor& actor, ItemNumber item);

/// Adds to the inventory.
void give(Actor& actor, ItemNumber item, int count = 1);

double owned(Actor& actor, ItemNumber item);

/// Clicks `cell` in the actor's next two frames, which are not run yet.
void aim_and_click(Actor& actor, Cell cell);

/// Chooses `item`, clicks `cell` and waits for the edit to come round.
void use(Actor& actor, ItemNumber item, Cell cell);

/// Gives the actor that block and places it.
void place(Actor& actor, ItemNumber item, Cell cell);

Instance& body_of(Actor& actor);
Avatar& avatar_of(Actor& actor);

/// Puts the avatar there, at rest.
void stand(Actor& actor, Point position);

std::int64_t id_of(Actor& actor);

/// Sends a peer message that the game itself might never send, and waits for its effects.
void send_raw(Actor& actor, PeerMessage message, std::initializer_list<Value> values,
              std::int64_t target = to_world);

} // namespace tolvane
