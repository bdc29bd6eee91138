// What players know of each other. All know everyone's name and rights; variables and movement are
// shared only within a session.
#pragma once

#include "service/sessions.h"

namespace tolvane::service {

/// Makes a player who has just logged in known to all others, and them to it.
void announce_login(Hub& hub, Player& player);

void announce_logout(Hub& hub, const Player& player);

/// Brings a player who is entering `session` up to date on the variables and the positions of
/// its members, and them, as news that may wait, on the player's.
void show_each_other(Session& session, Player& newcomer);

/// Tells `viewer` that `hidden` is in a room that does not exist. Sessions may well play in the
/// same room, and the room is all that a client goes by.
void hide_player(const Player& hidden, Player& viewer);
/// The same for each of the `viewers` outside `session`, at the cost of one message, and as news
/// that may wait.
void hide_outside(SendQueues& queues, const Player& hidden, SessionId session, std::size_t viewers);

void receive_player_variable(Hub& hub, Player& player, wire::Message& in);
void receive_movement(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
