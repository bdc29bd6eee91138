// What players say to each other, passed on under the true sender and never stored: P2P messages,
// chat lines and shared globals.
#pragma once

#include "service/peer.h"

namespace tolvane::service {

/// The shared globals as they stand; they last until the service stops.
void send_globals(Hub& hub, Player& player);

/// A message to a group reaches its sender too.
void receive_p2p(Hub& hub, Player& player, wire::Message& in);

/// A line goes to the others of the session; its sender has logged it already.
void receive_chat(Hub& hub, Player& player, wire::Message& in);
void receive_chat_mode(Hub& hub, Peer& peer, wire::Message& in);

void receive_global(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
