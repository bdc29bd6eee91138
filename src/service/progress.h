// An account's achievements and statistics. The settings define them, and on the wire each goes by
// its place there, counted from 1. A guest's are not stored.
#pragma once

#include "service/peer.h"

namespace tolvane::service {

/// Sends the definitions, and what the player has reached of each.
void send_progress(Hub& hub, Player& player);

void receive_achievement(Hub& hub, Player& player, wire::Message& in);
void receive_statistic(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
