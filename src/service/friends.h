// Friends: two accounts that have each asked for the other.
#pragma once

#include "service/peer.h"

namespace tolvane::service {

/// The answer to a friend request.
enum class FriendResult : std::uint8_t {
    refused = 0, ///< There is no such account, it is the asker's own, or the asker is a guest.
    asked = 1,   ///< The other has yet to ask back.
    friends = 2,
};

/// Sends a player who has just logged in its friends, and tells those who are online.
void greet_friends(Hub& hub, Player& player);

void take_leave_of_friends(Hub& hub, const Player& player);

void receive_friend_request(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
