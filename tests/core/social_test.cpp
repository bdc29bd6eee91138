/*
 * Checks how the client keeps achievements, statistics, highscores, friends, moderation requests
 * and account state in step with the service. The scripted peer plays the service: push and
 * deliver feed frames to the client, the script functions then read the resulting state, and
 * sent() returns the frames the client produced. In a frame the first number is the message id and
 * the rest are its fields. Many checks aim at duplicates, unknown ids and arguments of the wrong
 * kind, where the client must keep its lists unchanged.
 */
#include "support/peer/scripted_peer.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct Social : testing::Test, ScriptedPeer {
    // GoogleTest builds a new fixture for each test, so the login is repeated and no list or cache
    // index carries over.
    Social() { log_in(); }
};

TEST_F(Social, AnAchievementIsListedOnceAndReachedFromEitherSide) {
    push({40, u32(5), "Dig a hole", "dig"});
    push({40, u32(6), "Build a hut", "hut"});
    // A new id under a name already listed adds no entry and leaves the first description in
    // place, but the id still leads to that name: the 41 for id 7 below marks dig as reached.
    push({40, u32(7), "Dig again", "dig"});
    push({41, u32(99)});
    deliver({41, u32(7)});
    EXPECT_EQ(shs_achievement_count(client), 2);
    EXPECT_EQ(shs_achievement_find(client, 1), "hut");
    EXPECT_EQ(shs_achievement_find(client, 2), "");
    EXPECT_EQ(shs_achievement_description(client, "dig"), "Dig a hole");
    EXPECT_TRUE(shs_achievement_isreached(client, "dig"));
    EXPECT_FALSE(shs_achievement_isreached(client, "hut"));
    EXPECT_EQ(debug_lines().back(), "Achievement dig has been reached");

    shs_achievement_reach(client, "hut");
    // hut goes out as its id, 6, in four bytes. fly has no id, so its message carries nothing
    // after the 41.
    shs_achievement_reach(client, "fly");
    EXPECT_TRUE(shs_achievement_isreached(client, "hut"));
    EXPECT_EQ(sent(), frames({{41, 6, 0, 0, 0}, {41}}));
}

TEST_F(Social, AStatisticIsListedOnceAndSetFromEitherSide) {
    push({54, u32(1), "Jumps", "jumps"});
    push({54, u32(2), "Steps", "steps"});
    // Unlike a repeated achievement, a repeated statistic takes the new description.
    push({54, u32(2), "Steps taken", "steps"});
    push({55, u32(2), f64(12.5)});
    deliver({55, u32(3), f64(1)});
    EXPECT_EQ(debug_lines(), Texts{"Unknown statistic received"});
    EXPECT_EQ(shs_statistic_count(client), 2);
    EXPECT_EQ(shs_statistic_find(client, 1), "steps");
    EXPECT_EQ(shs_statistic_description(client, "steps"), "Steps taken");
    EXPECT_EQ(shs_statistic_get(client, "steps"), 12.5);

    shs_statistic_set(client, "jumps", 3);
    // A text is not stored, so jumps stays at 3, yet the call still sends a bare 55, as does the
    // unknown name falls.
    shs_statistic_set(client, "jumps", "4");
    shs_statistic_set(client, "falls", 1);
    EXPECT_EQ(shs_statistic_get(client, "jumps"), 3);
    EXPECT_EQ(sent(), frames({{55, u32(1), f64(3)}, {55}, {55}}));
}

TEST_F(Social, HighscoresKeepTheirOrderUntilTheListIsCleared) {
    push({42, u32(9), "Gems"});
    push({42, u32(9), "Renamed"});
    push({43, u32(9), "Bea", f64(10)});
    // Rows stay in order of arrival, not of score, and names that differ in case are separate
    // rows: Bea, ADA and Ada take positions 0, 1 and 2.
    push({43, u32(9), "ADA", f64(20)});
    push({43, u32(9), "Ada", f64(5)});
    deliver({43, u32(8), "Cy", f64(1)});
    EXPECT_EQ(shs_highscore_list_count(client), 1);
    EXPECT_EQ(shs_highscore_list_id(client, 0), 9);
    EXPECT_EQ(shs_highscore_list_title(client, 9), "Gems");
    EXPECT_EQ(shs_highscore_count(client, 9), 3);
    EXPECT_EQ(shs_highscore_name(client, 9, 1), "ADA");
    EXPECT_EQ(shs_highscore_name(client, 9, -1), "");
    EXPECT_EQ(shs_highscore_score(client, 9, 0), 10);
    // The neutral results differ. A position outside a known list scores 0, while an unknown list
    // gives an empty text; find_pos gives -1 for an unknown name but 0 for an unknown list.
    EXPECT_EQ(shs_highscore_score(client, 9, 3), 0);
    EXPECT_EQ(shs_highscore_score(client, 8, 0), "");
    EXPECT_EQ(shs_highscore_find_pos(client, 9, "Ada"), 2);
    EXPECT_EQ(shs_highscore_find_pos(client, 9, "ada"), -1);
    EXPECT_EQ(shs_highscore_find_pos(client, 8, "Cy"), 0);
    EXPECT_EQ(shs_highscore_self_score(client, 9), 20);

    deliver({44, u32(9)});
    EXPECT_EQ(shs_highscore_count(client, 9), 0);
    EXPECT_TRUE(shs_highscore_list_exists(client, 9));
}

TEST_F(Social, ScoresArePostedOnlyToDefinedLists) {
    deliver({42, u32(9), "Gems"});
    shs_highscore_add(client, 9, 1);
    shs_highscore_replace(client, 9, 2);
    shs_highscore_add_guest(client, 9, "Gus", 3, recorder("posted"));
    // The callback has to be a script id: a text in its place raises an error, and the score of 4
    // is not sent.
    shs_highscore_add_guest(client, 9, "Gus", 4, "posted");
    EXPECT_EQ(errors().size(), 1u);

    // Hidden errors are still recorded, and the undefined list 8 keeps both scores from being
    // sent.
    shs_debug_hide_errors(client);
    shs_highscore_add(client, 8, 1);
    XShs_highscore_add_guest(client, 8, "Gus", 1);
    EXPECT_EQ(errors(), Texts(2, "Highscore list does not exist."));
    EXPECT_EQ(
        sent(),
        frames({{43, s32(9), f64(1), 0}, {43, s32(9), f64(2), 1}, {45, s32(9), "Gus", f64(3), 0}}));
    deliver({45, 2});
    EXPECT_EQ(calls(), Texts{"posted(2)"});
}

TEST_F(Social, OnlyListedFriendsComeAndGo) {
    push({46, u32(12), "Bea"});
    push({46, u32(12), "Again"});
    push({47, u32(13), "Stranger"});
    // The name in an online notice is not used: the window shows Bea, as listed, and the unlisted
    // id 13 opens none.
    deliver({47, u32(12), "ignored"});
    EXPECT_EQ(shs_friend_count(client), 1);
    EXPECT_EQ(shs_friend_get(client, 0), 12);
    EXPECT_EQ(shs_friend_get(client, 1), 0);
    EXPECT_TRUE(shs_friend_isonline(client, 12));
    deliver({48, u32(12), ""});
    EXPECT_FALSE(shs_friend_isonline(client, 12));
    EXPECT_EQ(windows.messages, (Texts{"Bea is online", "Bea is offline"}));
}

TEST_F(Social, AFriendRequestIsAnsweredToTheLatestCallback) {
    shs_friend_send_request(client, "Bea", recorder("asked"));
    shs_friend_send_request(client, "Cy", "asked");
    shs_friend_send_request(client, 5, ScriptId::none);
    EXPECT_EQ(
        errors(),
        Texts(
            2,
            "server_friend_send_request: Expected a string as the first arument and a real as the second argument. Keep in mind a callback script should be provided as a resource, not as a script. There shouldn't be quotes around the script name."));
    EXPECT_EQ(sent(), frames({{58, "Bea"}}));
    deliver({58, 1});
    // A request without a callback replaces the earlier one, so the second answer runs nothing. If
    // the old callback were kept, asked(2) would be recorded as well.
    shs_friend_send_request(client, "Cy", ScriptId::none);
    deliver({58, 2});
    EXPECT_EQ(calls(), Texts{"asked(1)"});
}

TEST_F(Social, ModerationRequestsNameThePlayerByReference) {
    // A reason of 65,536 bytes is one more than a 16-bit length can state. The kick is dropped
    // whole and uses up no index: player 30 still gets 2, the first one.
    shs_admin_kick(client, 31, std::string(65'536, 'x'));
    shs_admin_kick(client, 30, "rude");
    shs_admin_ban(client, 30, "again", -1);
    shs_admin_unban(client, "Bea");
    // The first use of player 30 defines index 2, which the kick and the ban then share; the unban
    // carries a name instead.
    EXPECT_EQ(sent(),
              frames({{140, 2, s64(30)}, {32, 2, "rude"}, {33, 2, "again", s32(-1)}, {34, "Bea"}}));
}

TEST_F(Social, LogoutForgetsWhatBelongsToTheAccountAndKeepsWhatBelongsToTheGame) {
    add_player(2, 30, "Bea");
    push({40, u32(5), "Dig a hole", "dig"});
    push({54, u32(1), "Jumps", "jumps"});
    push({46, u32(12), "Bea"});
    push({7, 1, f32(4)});
    push({94, 1, u32(3), 0, 1, "home"});
    push({92, u16(3)});
    push({42, u32(9), "Gems"});
    deliver({132, u32(578), "NO", "Norway", "nb,nn"});
    shs_team_join(client, 1);
    XServer_p2p_set_string(client, 0, "left over");
    shs_logout(client);

    EXPECT_EQ(shs_other_count(client), 0);
    EXPECT_EQ(shs_achievement_count(client), 0);
    EXPECT_EQ(shs_statistic_count(client), 0);
    EXPECT_EQ(shs_friend_count(client), 0);
    EXPECT_EQ(shs_team_score_get(client, 1), 0);
    EXPECT_EQ(shs_session_count(client), 0);
    EXPECT_EQ(client.p2p.argument_count, 0);
    // The argument slot itself is reset, not just the count.
    EXPECT_EQ(client.p2p.argument[0], 0);

    // The joined team and the current session id stay, although the team's score and the session
    // list are gone.
    EXPECT_EQ(shs_team_get_current(client), 1);
    EXPECT_EQ(shs_session_current_id(client), 3);
    EXPECT_EQ(shs_highscore_list_count(client), 1);
    EXPECT_EQ(shs_location_isonum(client), 578u);
    EXPECT_EQ((Texts{shs_location_countrycode(client), shs_location_countryname(client),
                     shs_location_languages(client)}),
              (Texts{"NO", "Norway", "nb,nn"}));
}

} // namespace
} // namespace tolvane
