// Logging in, as a guest, with a password or with a token, and logging out.
#pragma once

#include "service/peer.h"

namespace tolvane::service {

/// The logged-in player with that id; null when there is none.
Player* find_player(const Hub& hub, PlayerId id);

/// Ends the login on this connection, if there is one, and all that hangs on it.
void log_out(Hub& hub, Peer& peer);

void receive_login(Hub& hub, Peer& peer, wire::Message& in);
void receive_logout(Hub& hub, Peer& peer, wire::Message& in);

} // namespace tolvane::service
