// The highscore lists that the settings define: the highest score first, the earlier of two equal.
#pragma once

#include "service/peer.h"

#include <set>

namespace tolvane::service {

/// The answer to a score that was posted under a name of the player's choice.
enum class GuestScoreResult : std::uint8_t {
    not_a_score = 0, ///< Or not a list.
    added = 1,
    name_has_account = 2,
    invalid_name = 3,
};

struct Highscores {
    std::set<std::uint32_t> changed; ///< The lists with news since the last update.
};

void send_highscores(Hub& hub, Player& player);

/// Sends everyone each list that has changed. A client can only empty a list and append to it.
void send_changed_highscores(Hub& hub);

/// Adds an entry under the player's name, beside its earlier ones or in their place.
void receive_highscore(Hub& hub, Player& player, wire::Message& in);
void receive_guest_highscore(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
