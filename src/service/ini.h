// The stored values: each account's player INI, and the game INI that all players share. A client
// changes its own copy first, so a change that is refused is answered with what is really stored.
#pragma once

#include "service/peer.h"

namespace tolvane::service {

/// Reads the game INI from the store, and lays the news and version of the settings over it.
void load_game_ini(Hub& hub);

/// The part of the game INI that a game reads before its login, and only a moderator may change.
void send_system_section(Hub& hub, Peer& peer);

void send_game_ini(Hub& hub, Peer& peer);

/// Reads the player's INI from the store and sends it. A guest's is empty, and never stored.
void load_player_ini(Hub& hub, Player& player);

// A change of the game INI goes to its writer too, so that all copies see all changes in one order.
void receive_game_ini_write(Hub& hub, Peer& peer, wire::Message& in);
void receive_game_ini_delete(Hub& hub, Peer& peer, wire::Message& in);

void receive_player_ini_write(Hub& hub, Player& player, wire::Message& in);
void receive_player_ini_delete(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
