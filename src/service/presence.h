// What players know of each other. All know everyone's name and rights; variables and movement are
// shared only within a session.
#pragma once

#include "service/peer.h"

#include <span>

namespace tolvane::service {

/// Makes a player who has just logged in known to all others, and them to it.
void announce_login(Hub& hub, Player& player);

void announce_logout(Hub& hub, const Player& player);

/// Brings `viewer` up to date on the variables and the position of `shown`.
void show_player(const Player& shown, Player& viewer);
/// The same for each of `viewers`, at the cost of one message, and as news that may wait.
void show_player(const Player& shown, std::span<Player* const> viewers);

/// Tells `viewer` that `hidden` is in a room that does not exist. Sessions may well play in the
/// same room, and the room is all that a client goes by.
void hide_player(const Player& hidden, Player& viewer);
/// The same for each of `viewers`, at the cost of one message, and as news that may wait.
void hide_from(const Player& hidden, std::span<Player* const> viewers);

void receive_player_variable(Hub& hub, Player& player, wire::Message& in);
void receive_movement(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
