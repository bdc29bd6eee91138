// Finding out the device's public address, which moderators can ask a player for.
#pragma once

#include "engine/host.h"

namespace tolvane {

struct Game;

void ip_lookup_start(Game& game);

/// Takes and remembers the address, if the reply is a success and holds one.
void ip_lookup_finish(Game& game, const HttpReply& reply);

} // namespace tolvane
