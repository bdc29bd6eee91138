/*
 * Tests what the service keeps about players beyond a session: achievements, statistics,
 * highscores and friendships. Clients act, `settle()` or a new login brings the results round, and
 * `restart()` shows what was really stored. Changes to `service.settings` are followed by a
 * restart before a test relies on them.
 */
#include "service/party.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvane {
namespace {

struct SocialData : testing::Test, LocalParty {};

// Gives list 7 as this client holds it, best place first, with entries such as "Adele 30".
Texts gem_list(const Client& client) {
    Texts entries;
    for (int place = 0; place < shs_highscore_count(client, 7); ++place) {
        entries.push_back(shs_highscore_name(client, 7, place) + " " +
                          to_text(shs_highscore_score(client, 7, place)));
    }
    return entries;
}

// Shows each friend with the online state that this client has last been told, such as "Boris on".
Texts friend_list(const Client& client) {
    Texts friends;
    for (int place = 0; place < shs_friend_count(client); ++place) {
        const auto user = shs_friend_get(client, place);
        friends.push_back(shs_friend_name(client, user) +
                          (shs_friend_isonline(client, user) ? " on" : " off"));
    }
    return friends;
}

TEST_F(SocialData, ProgressFollowsItsNameWhenTheDefinitionsAreReordered) {
    Client& before = member("Adele").client;
    shs_achievement_reach(before, "lock");
    // These names stand for nothing that is defined, and sending them must not disturb the
    // progress stored beside them.
    shs_achievement_reach(before, "undefined");
    shs_statistic_set(before, "undefined", 1);
    shs_statistic_set(before, "falls", 12.5);
    settle();
    // If progress were stored by position, the swapped definitions would trade their progress
    // after the restart.
    std::swap(service.settings.achievements[0], service.settings.achievements[1]);
    std::swap(service.settings.statistics[0], service.settings.statistics[1]);
    restart();

    Client& after = member("Adele").client;
    EXPECT_TRUE(shs_achievement_isreached(after, "lock"));
    EXPECT_FALSE(shs_achievement_isreached(after, "dig"));
    EXPECT_EQ(shs_achievement_description(after, "dig"), "Break a block");
    EXPECT_EQ(shs_statistic_get(after, "falls"), 12.5);
    EXPECT_EQ(shs_statistic_get(after, "steps"), 0);
    // Progress belongs to the account, so Boris starts without any.
    EXPECT_FALSE(shs_achievement_isreached(member("Boris").client, "lock"));
}

TEST_F(SocialData, AHighscoreListKeepsItsBestInOrderForEveryone) {
    service.settings.limits.highscore_entries = 3;
    restart();
    Gamer& adele = member("Adele");
    Client& boris = member("Boris").client;
    // The first three scores fill the list as 30, 10, 5, and NaN, which cannot be ordered, gets no
    // place.
    for (const double score : {10.0, 30.0, 5.0, double{NAN}}) {
        shs_highscore_add(adele.client, 7, score);
    }
    shs_highscore_add(boris, 7, 10);
    settle();
    // Boris's 10 pushes out the 5. It stands below Adele's equal score because hers came first.
    EXPECT_EQ(gem_list(boris), (Texts{"Adele 30", "Adele 10", "Boris 10"}));

    // Replacing removes both of Adele's entries, the 30 and the 10, before the 8 goes in, even
    // though the new score is lower.
    shs_highscore_replace(adele.client, 7, 8);
    shs_logout(adele.client);
    log_in(adele, "Adele");
    EXPECT_EQ(gem_list(adele.client), (Texts{"Boris 10", "Adele 8"}));
    restart();
    EXPECT_EQ(gem_list(guest("Visitor").client), (Texts{"Boris 10", "Adele 8"}));
}

TEST_F(SocialData, AGuestScoreCannotStandUnderAnAccountsName) {
    member("Adele");
    Gamer& gamer = guest("Visitor");
    // The account's name is refused in other letter case too, with result 2, and "no name" with
    // result 3. Just the third name gets onto the list.
    for (const char* name : {"adele", "no name", "Zed"}) {
        shs_highscore_add_guest(gamer.client, 7, name, 3, gamer.recorder("result"));
        settle();
    }
    EXPECT_EQ(gamer.calls(), (Texts{"result(2)", "result(3)", "result(1)"}));
    EXPECT_EQ(gem_list(gamer.client), Texts{"Zed 3"});
}

TEST_F(SocialData, FriendsAreTwoWhoHaveAskedForEachOther) {
    Gamer& adele = member("Adele");
    Gamer& boris = member("Boris");
    // Returns the answer that the asker's callback got; `at(0)` throws if none came.
    const auto ask = [&](Gamer& asker, const char* name) {
        shs_friend_send_request(asker.client, name, asker.recorder(""));
        settle();
        return asker.calls().at(0);
    };
    // An unknown name, oneself and a request from a guest all give 0. An open request gives 1, and
    // the one that answers it gives 2 and makes the friendship.
    EXPECT_EQ(ask(adele, "Nobody"), "(0)");
    EXPECT_EQ(ask(adele, "Adele"), "(0)");
    EXPECT_EQ(ask(guest("Visitor"), "Adele"), "(0)");
    EXPECT_EQ(ask(adele, "boris"), "(1)");
    EXPECT_EQ(friend_list(adele.client), Texts{});
    EXPECT_EQ(friend_list(boris.client), Texts{});
    EXPECT_EQ(ask(boris, "Adele"), "(2)");
    EXPECT_EQ(friend_list(adele.client), Texts{"Boris on"});
    EXPECT_EQ(friend_list(boris.client), Texts{"Adele on"});
    // A lost connection ends the online state but not the friendship.
    unplug(boris);
    EXPECT_EQ(friend_list(adele.client), Texts{"Boris off"});

    restart();
    Client& back = member("Boris").client;
    EXPECT_EQ(friend_list(back), Texts{"Adele off"});
    EXPECT_EQ(friend_list(member("Adele").client), Texts{"Boris on"});
    // Boris's client is not logged in anew here, so it must have been told that Adele came online.
    EXPECT_EQ(friend_list(back), Texts{"Adele on"});
}

} // namespace
} // namespace tolvane
