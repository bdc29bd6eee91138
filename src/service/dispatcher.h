// From a client's bytes to the handlers of its messages.
#pragma once

#include "service/peer.h"

namespace tolvane::service {

/// Obeys every complete message of the inbox, unless an errand or an overdrawn allowance makes the
/// rest wait. A handler reads all its fields before it changes anything; a message that fails its
/// reader ends the connection.
void dispatch_messages(Hub& hub, Peer& peer);

} // namespace tolvane::service
