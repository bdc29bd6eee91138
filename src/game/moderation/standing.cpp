/*
 * Asks the service for admin rights and records bans in the player's profile.
 */
#include "game/moderation/standing.h"

#include "game/game.h"
#include "game/profile.h"
#include "game/world/world.h"

namespace tolvane {

bool is_moderator(Game& game) {
    return shs_self_admin_rights(game.client) != 0;
}

bool is_moderator(Game& game, std::int64_t player) {
    return player == shs_self_playerid(game.client)
               ? is_moderator(game)
               : shs_other_admin_rights(game.client, player) != 0;
}

void self_ban(Game& game, double seconds, std::string_view reason) {
    // Stores the moment the ban ends, not its length: 60 seconds given at service time 1000 become
    // 1060.
    profile_write(game, profile::banned, shs_time(game.client) + seconds);
    chat_write(game, "You've been auto-banned by system, reason", red, reason, green);
    world_leave(game);
}

} // namespace tolvane
