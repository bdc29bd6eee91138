// Teams. A player's team is the variable "team"; the scores are kept by the service.
#pragma once

#include "core/argument.h"
#include "core/wire/frames.h"

#include <array>

namespace tolvane {

struct Client;

struct Teams {
    int team = 0;
    int maxteam = 2;
    std::array<double, 10> team_score{}; ///< A team with a higher number has no score.
};

/// Joins `team`, clamped to the teams that exist, and tells the other players.
void shs_team_join(Client& client, int team);

/// Joins the team that most needs a player: by size first, then by score. Never team 0.
void shs_team_auto_join(Client& client);

int shs_team_get_current(Client& client);

/// Sets the highest team number, which is at least 1.
void shs_team_set_max(Client& client, int highest);

/// That player's "team"; 0 for a player without one.
Value shs_team_find_player(Client& client, PlayerId player);

/// Whether that player is in the own team.
bool shs_team_player_is_friend(Client& client, PlayerId player);

/// How many other players are in that team.
int shs_team_player_count(const Client& client, int team);

/// The other player at place `n` of that team. Past its end, the number of other players in it.
PlayerId shs_team_player_get(const Client& client, int team, int n);

/// The score as the service last sent it.
double shs_team_score_get(const Client& client, int team);

/// Asks the service to set a score. It changes here when the service has answered.
void shs_team_score_set(Client& client, int team, double score);
/// The same for the known score plus `points`.
void shs_team_score_add(Client& client, const Argument& team, const Argument& points);

void receive_team_score(Client& client, wire::Message& in);

} // namespace tolvane
