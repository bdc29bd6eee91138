/*
 * Tests the ways players are grouped: teams, sessions and matches. Joining a team takes effect
 * locally at once, while team scores, the current session and the end of a match wait for the
 * service, so those tests send first, check that nothing has changed, and then deliver the answer.
 * Teams are not a list of their own but are read from the "team" variable of the players.
 */
#include "support/peer/scripted_peer.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct Groups : testing::Test, ScriptedPeer {
    Groups() { log_in(); }

    // Messages name the player by the index, while the functions of the game use the player id, so
    // both are needed.
    void add_to_team(int index, PlayerId player, int team) {
        add_player(index, player, "");
        deliver({3, index, record("team", team)});
    }

    int auto_joined() {
        shs_team_auto_join(client);
        return shs_team_get_current(client);
    }
};

TEST_F(Groups, JoiningATeamClampsItAndSharesIt) {
    // The limit is 2 unless it is set, so 5 becomes 2; a negative team becomes 0.
    shs_team_join(client, 5);
    EXPECT_EQ(sent(), frames({{3, record("team", 2)}}));
    shs_team_join(client, -1);
    EXPECT_EQ(shs_team_get_current(client), 0);
    // A negative limit is raised to 1, which leaves one team to join.
    shs_team_set_max(client, -3);
    shs_team_join(client, 5);
    EXPECT_EQ(shs_team_get_current(client), 1);
}

TEST_F(Groups, AutoJoinPicksTheSmallerTeamAndThenTheWeaker) {
    EXPECT_EQ(auto_joined(), 1);
    add_to_team(2, 30, 1);
    // Team 1 has a member and team 2 has none, so size decides.
    EXPECT_EQ(auto_joined(), 2);
    add_to_team(3, 31, 2);
    EXPECT_EQ(auto_joined(), 1);
    // With one member in each, the score decides: 10 against 0 makes team 2 the weaker.
    deliver({7, 1, f32(10)});
    EXPECT_EQ(auto_joined(), 2);
    for (int team = 3; team < 10; ++team) {
        deliver({7, team, f32(1)});
    }
    // Teams 3 to 9 are as empty as team 10 but have a score of 1, so team 10 with 0 wins. The huge
    // limit must not make the search walk through all possible teams.
    shs_team_set_max(client, INT32_MAX);
    EXPECT_EQ(auto_joined(), 10);
}

TEST_F(Groups, TeamsAreReadFromThePlayersVariables) {
    add_to_team(2, 30, 1);
    add_player(3, 31, "teamless");
    add_to_team(4, 32, 1);
    EXPECT_EQ(shs_team_player_count(client, 1), 2);
    // Places count from 0, so place 1 is the second member.
    EXPECT_EQ(shs_team_player_get(client, 1, 1), 32);
    // A place past the end gives 2 here, not a player id.
    EXPECT_EQ(shs_team_player_get(client, 1, 5), 2);
    EXPECT_EQ(shs_team_find_player(client, 30), 1);
    // The own player has joined no team either, which makes a player without the variable a
    // friend.
    EXPECT_TRUE(shs_team_player_is_friend(client, 31));
    EXPECT_FALSE(shs_team_player_is_friend(client, 30));
}

TEST_F(Groups, ATeamScoreChangesOnlyWhenTheServiceSaysSo) {
    push({7, 10, f32(8)});
    deliver({7, 9, f32(1.5)});
    // The client sends the sum, 1.5 + 2 = 3.5, as a four-byte float, and its own score stays 1.5
    // until the service reports a new one.
    shs_team_score_add(client, 9, 2);
    // Scores exist for teams up to 9. Team 10 and team -1 are ignored without an error, and the 8
    // delivered for team 10 was dropped as well.
    shs_team_score_set(client, 10, 1);
    shs_team_score_add(client, -1, 1);
    shs_team_score_add(client, 9, "2");
    EXPECT_EQ(sent(), frames({{7, 9, 0, 0, 0x60, 0x40}}));
    EXPECT_EQ(
        errors(),
        Texts{"server_team_score_add: Got one or more string arguments, but expected two reals."});
    EXPECT_EQ(shs_team_score_get(client, 9), 1.5);
    EXPECT_EQ(shs_team_score_get(client, 10), 0);
}

TEST_F(Groups, TheSessionChangesOnlyWhenTheServiceSaysSo) {
    shs_script_set_session_change(client, recorder("session"));
    shs_session_create_ext(client, 0, "home");
    shs_session_create(client, 1);
    // The id travels in two bytes, low one first: 258 is 2 + 1 * 256. That makes 65,536 too large,
    // just as 256 is for the single byte of the session type.
    shs_session_join(client, 258);
    shs_session_join(client, 65'536);
    shs_session_create(client, 256);
    EXPECT_EQ(sent(), frames({{92, 0, "home"}, {92, 1, 0, 0}, {93, 2, 1}}));
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_EQ(shs_session_current_id(client), 0);

    deliver({92, 2, 1});
    EXPECT_EQ(shs_session_current_id(client), 258);
    EXPECT_EQ(calls(), Texts{"session(258)"});
}

TEST_F(Groups, ASessionIsFoundByIdFirstAndThenByPlace) {
    // A new list replaces the previous one as a whole, so the id 77 is unknown afterwards.
    push({94, 1, u32(77), 0, 1, "replaced"});
    deliver({94, 2, u32(1), 0, 5, "home", u32(4'000'000'000), 1, 2, "away"});
    EXPECT_EQ(shs_session_count(client), 2);
    EXPECT_EQ(shs_session_id(client, 1), 4'000'000'000);
    EXPECT_EQ(shs_session_id(client, 2), -1);

    // A row is the key, whether it exists as an id, and the tag, type and player count. Key 1 is
    // both the id of "home" and the place of "away", and the id wins. Key 0 is no id but finds
    // "home" by place, although shs_session_exists denies it.
    const std::tuple<std::int64_t, bool, std::string, int, int> cases[] = {
        {1, true, "home", 0, 5},  {4'000'000'000, true, "away", 1, 2},
        {0, false, "home", 0, 5}, {2, false, "", -1, -1},
        {77, false, "", -1, -1},  {-1, false, "", -1, -1},
    };
    for (const auto& [key, exists, tag, type, players] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(shs_session_exists(client, key), exists);
        EXPECT_EQ(shs_session_tag(client, key), tag);
        EXPECT_EQ(shs_session_type(client, key), type);
        EXPECT_EQ(shs_session_player_count(client, key), players);
    }
}

TEST_F(Groups, TheEndOfAMatchDropsTheRecordsButNotTheInstances) {
    shs_script_set_vs_begin(client, recorder("begin"));
    shs_script_set_vs_end(client, recorder("end"));
    add_player(2, 30, "Bea");
    push({8, 2, u16(1), 0xC0, obj_player, 8});
    push({19});
    deliver({90, s32(90)});
    EXPECT_TRUE(shs_vs_ready(client));
    EXPECT_EQ(shs_vs_time(client), 90);
    EXPECT_EQ(debug_lines().back(), "Time left: 90");
    sent();

    shs_vs_end(client);
    // Ending a match is a request. The match is over once the service sends the same message back.
    EXPECT_EQ(sent(), frames({{91}}));
    deliver({91});
    EXPECT_EQ(calls(), (Texts{"begin()", "end()"}));
    EXPECT_FALSE(shs_vs_ready(client));
    EXPECT_EQ(shs_other_count(client), 0);
    EXPECT_EQ(XServer_instanceN(client), 0);
    // The records are gone, but the instance stays in the room until the next message takes it
    // away.
    EXPECT_NE(instance_first(engine, obj_other_player), nullptr);
    deliver({5, 3, 2});
    EXPECT_EQ(instance_first(engine, obj_other_player), nullptr);
}

} // namespace
} // namespace tolvane
