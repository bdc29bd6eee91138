// Making an account, and saying whether a name has one.
#pragma once

#include "service/peer.h"

namespace tolvane::service {

void receive_registration(Hub& hub, Peer& peer, wire::Message& in);
void receive_has_account(Hub& hub, Peer& peer, wire::Message& in);

} // namespace tolvane::service
