// Who is a moderator, and what only they may do: kick, ban and unban.
#pragma once

#include "service/peer.h"

namespace tolvane::service {

/// The status of a kick message.
enum class KickStatus : std::uint8_t { kicked = 2, banned = 3 };

/// Whether the settings make the account of that name a moderator.
bool is_moderator_name(const Hub& hub, std::string_view name);

/// A ban is on a name, in whatever case, be it an account's or a guest's.
bool is_banned(Hub& hub, std::string_view name);

void receive_kick(Hub& hub, Player& player, wire::Message& in);
/// The request's number is the ban's length in seconds; with 0 or less it lasts until an unban.
void receive_ban(Hub& hub, Player& player, wire::Message& in);
void receive_unban(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
