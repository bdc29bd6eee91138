// Finding out the device's public address, which moderators can ask a player for.
#pragma once

#include "engine/host.h"

#include <string_view>

namespace tolvane {

struct Game;

void ip_lookup_start(Game& game);

/// Whether `text` is a whole IPv4 address in dotted decimal, or a whole IPv6 address in its text
/// form, in which the last 32 bits may be written as a dotted quad.
bool is_ip_address(std::string_view text);

/// Takes and remembers the address, if the reply is a success and holds one.
void ip_lookup_finish(Game& game, const HttpReply& reply);

} // namespace tolvane
