// What the service holds of frames that have not arrived whole. A client that sends all but the
// last bytes of large frames, and then nothing, would otherwise keep that memory for as long as it
// liked.
#pragma once

#include "service/peer.h"

namespace tolvane::service {

/// Counts what the peer's inbox holds now, after its complete messages have been dealt with. Past
/// the limit of all inboxes, ends the connections that hold the most until the rest fit.
void count_unfinished(Hub& hub, Peer& peer);

/// Ends a connection whose unfinished frame has had no bytes for a while. Time during which the
/// service itself makes the client wait does not count.
void watch_unfinished(Peer& peer, std::chrono::microseconds now);

/// Takes a closing connection out of the count.
void forget_unfinished(Hub& hub, Peer& peer);

} // namespace tolvane::service
