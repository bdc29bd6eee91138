// What the service says to any client, logged in or not: its welcome, the time, pings and versions.
#pragma once

#include "service/peer.h"

namespace tolvane::service {

/// Accepts the connection once its request is in, or ends it as soon as that cannot be right.
void read_connection_request(Hub& hub, Peer& peer);

/// Ends a connection whose request is overdue, and pings an accepted one. A ping may stay
/// unanswered for ever: a client does not read while its player stands in a prompt.
void watch_connection(Peer& peer, std::chrono::microseconds now);

void send_time(Hub& hub, Peer& peer);

void receive_ping_answer(Hub& hub, Peer& peer, wire::Message& in);
/// This service hands out no updates, of the game or of its data.
void receive_game_version(Hub& hub, Peer& peer, wire::Message& in);
/// Answers with the request's own id.
void receive_data_update_request(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
