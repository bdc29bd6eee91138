/*
 * Balances teams by size and score, and turns script calls on teams into messages. Joining stores
 * the clamped number in the client and publishes it as the variable "team"; counting and lookup
 * read that variable from the records of the other players, so the own player is not among them.
 * Setting a score here only sends it, and receive_team_score fills the table, so a read straight
 * after a set still gives the old score.
 */
#include "core/teams.h"

#include "core/client.h"

#include <algorithm>

namespace tolvane {
namespace {

bool has_score(const Teams& teams, int team) {
    return team >= 0 && team < std::ssize(teams.team_score);
}

bool is_in_team(const Players& players, const PlayerRecord& player, int team) {
    return player_value(players, player, "team").real() == team;
}

/// The lower, the more a team needs another player.
double team_weight(const Client& client, int team) {
    // A team of one with score 30 weighs 30 / 2 + 100 = 115, an empty team with score 50 weighs
    // 50. The + 1 keeps an empty team from dividing by zero.
    constexpr double weight_of_a_player = 100;
    const int size = shs_team_player_count(client, team);
    return shs_team_score_get(client, team) / (size + 1) + weight_of_a_player * size;
}

} // namespace

void shs_team_join(Client& client, int team) {
    XServer_verify(client);
    // The clamp needs maxteam to be at least 0, which shs_team_set_max keeps. Team 0 can be joined
    // here, though the automatic choice starts at 1.
    client.teams.team = std::clamp(team, 0, client.teams.maxteam);
    XServer_variable_player_set_real(client, "team", client.teams.team);
}

void shs_team_auto_join(Client& client) {
    XServer_verify(client);
    // By this number there has been an empty team without a score, which no later one can beat.
    const int enough = static_cast<int>(client.teams.team_score.size()) + client.players.count();
    int best = 1;
    // With 3 other players the search stops at team 13 even if maxteam is 1000, as each weight
    // counts all players again. On a tie the lower number stays.
    for (int team = 2; team <= std::min(client.teams.maxteam, enough); ++team) {
        if (team_weight(client, team) < team_weight(client, best)) {
            best = team;
        }
    }
    shs_team_join(client, best);
}

int shs_team_get_current(Client& client) {
    XServer_verify(client);
    return client.teams.team;
}

void shs_team_set_max(Client& client, int highest) {
    XServer_verify(client);
    client.teams.maxteam = std::max(highest, 1);
}

Value shs_team_find_player(Client& client, PlayerId player) {
    return shs_other_get(client, player, "team");
}

bool shs_team_player_is_friend(Client& client, PlayerId player) {
    XServer_verify(client);
    return shs_other_get_real(client, player, "team") == client.teams.team;
}

int shs_team_player_count(const Client& client, int team) {
    const auto in_team = [&](const auto& player) {
        return is_in_team(client.players, *player, team);
    };
    return static_cast<int>(std::count_if(client.players.begin(), client.players.end(), in_team));
}

PlayerId shs_team_player_get(const Client& client, int team, int n) {
    int place = 0;
    for (const auto& player : client.players) {
        // The place advances only for members, so the order of the two tests matters. With two
        // members, n = 1 gives the second one's id and n = 5 gives 2, so check n against the count
        // first.
        if (is_in_team(client.players, *player, team) && place++ == n) {
            return player->id;
        }
    }
    return place;
}

double shs_team_score_get(const Client& client, int team) {
    return has_score(client.teams, team) ? client.teams.team_score[team] : 0;
}

void shs_team_score_set(Client& client, int team, double score) {
    if (has_score(client.teams, team)) {
        // The range check above makes the narrowing to u8 lossless; the score is rounded to 32
        // bits.
        XServer_preparesend(client).u8(static_cast<std::uint8_t>(team)).f32(score);
        XServer_send(client, wire::ToService::team_score);
    }
}

void shs_team_score_add(Client& client, const Argument& team, const Argument& points) {
    XServer_verify(client);
    if (!team.is_number() || !points.is_number()) {
        XServer_error(
            client,
            "server_team_score_add: Got one or more string arguments, but expected two reals.");
    } else if (const std::optional<int> number = to_int(team.real())) {
        shs_team_score_set(client, *number, shs_team_score_get(client, *number) + points.real());
    }
}

void receive_team_score(Client& client, wire::Message& in) {
    const int team = in.u8();
    const double score = in.f32();
    // Checked after both reads, so a message cut short leaves the table as it was.
    if (!in.failed() && has_score(client.teams, team)) {
        client.teams.team_score[team] = score;
    }
}

} // namespace tolvane
