/*
 * Opens the windows for highscores, achievements, statistics and friends, and compares the rows
 * they paint with the data behind them. Scores and accounts go into the shared service, a user
 * logs in, and a show call fills the window with what is known at that moment. Later changes
 * appear only after another show call. Many names contain markup, constants or line break signs,
 * which must come out as plain text.
 */
#include "windows/window_user.h"

namespace tolvane {
namespace {

/// The theme's colour for an achievement not reached and a friend who is offline.
constexpr Color grey_text = rgb(204, 204, 204);

class Lists : public WindowsWorld {
protected:
    /// The visible rows, then the window's title. Rows are painted in the step, which a whole
    /// frame's record leaves out.
    Texts shown() {
        settle();
        ada.machine.canvas.calls.clear();
        XWindow_totalstep(windows);
        XWindow_totaldraw(windows);
        return ada.texts();
    }

    // The text must have been drawn by the latest shown(), since a text that is not found gives a
    // null pointer.
    Color color_of(std::string_view text) { return ada.machine.canvas.find(text)->color; }

    WindowUser& ada = join();
    Windows& windows = ada.windows;
};

TEST_F(Lists, HighscoresShowHostileNamesAsTheyAre) {
    store_score(best_builders, "</label><lable>", 1500);
    store_score(best_builders, "@c_text", 12.5);
    // The space and the line break before the name are not shown, but the rest stays, although it
    // looks like the name of a constant.
    store_score(best_builders, " \n@nosuch", 0);
    store_score(best_builders, "a[1],b#2\\", -3);
    ada.log_in("Adaline");
    shs_show_highscore(windows, best_builders);
    // Rows run from the highest score to the lowest. A fraction gets two decimals, so 12.5 reads
    // 12.50, and whole numbers get none.
    EXPECT_THAT(shown(), ElementsAre("</label><lable>", "1500", "@c_text", "12.50", "@nosuch", "0",
                                     "a[1],b#2\\", "-3", "Best builders"));
}

TEST_F(Lists, AHighscoreWindowIsRefilledInPlaceAndKeptOnAnUnknownList) {
    store_score(best_builders, "Grace", 7);
    ada.log_in("Adaline");
    shs_show_highscore(windows, 99);
    EXPECT_FALSE(ada.is_open(wt_highscore));
    shs_show_highscore(windows, best_builders);
    frames(3); // Still sliding in.
    // Changes the list while the window is still moving. The new list is empty, so only its title
    // may remain, without Grace's row from the first one.
    shs_show_highscore(windows, fastest_diggers);
    EXPECT_THAT(shown(), ElementsAre("<Diggers> #1"));

    // The new score is not painted until the window is shown again.
    shs_highscore_add(ada.client, fastest_diggers, 40);
    EXPECT_THAT(shown(), ElementsAre("<Diggers> #1"));
    shs_show_highscore(windows, fastest_diggers);
    // A window that is already open is refilled where it stands and does not slide in a second
    // time.
    EXPECT_FALSE(ada.element(wt_highscore, "window").tween);
    // The unknown list is reported, as it was the first time, and the rows and the title on view
    // are kept.
    shs_show_highscore(windows, 99);
    EXPECT_THAT(shown(), ElementsAre("Adaline", "40", "<Diggers> #1"));
    EXPECT_EQ(ada.errors(), Texts(2, "shs_show_highscore: Highscore list does not exist"));
}

TEST_F(Lists, ALongListScrollsToItsEnd) {
    for (int rank = 1; rank <= 400; ++rank) {
        // Negative scores put the players in the order of their numbers, with Player 1 at the top.
        store_score(best_builders, "Player " + std::to_string(rank), -rank);
    }
    ada.log_in("Adaline");
    shs_show_highscore(windows, best_builders);
    EXPECT_EQ(shown().front(), "Player 1");
    const Rect list = ada.element(wt_highscore, "highscores.container").area();
    // Presses the lower end of the scroll bar, 5 pixels in from the right edge and 1 up from the
    // bottom.
    ada.machine.system.press({list.right - 5, list.bottom - 1});
    // The limit on the number of texts shows that rows outside the visible part are not painted.
    EXPECT_THAT(shown(),
                testing::AllOf(testing::Contains("Player 400"), testing::SizeIs(testing::Lt(50u))));
}

TEST_F(Lists, AchievementsShowTheirStateInTheThemesCurrentWords) {
    const std::string hostile = "@c_text </label><b>, [x] \\o/ #1";
    shs_message_reporting(ada.client, 0);
    ada.log_in("Adaline");
    shs_show_achievements(windows);
    EXPECT_THAT(shown(), ElementsAre("Place a block", "not reached", "Build a house", "not reached",
                                     hostile, "not reached", "Achievements"));

    shs_achievement_reach(ada.client, "house");
    // Replaces one of the theme's words while the window is open. The next show call must use the
    // new word and paint its signs as plain text.
    shs_show_set_constant(windows, "txt_reached", "@done, <yes>");
    shs_show_achievements(windows);
    // Each achievement takes two texts, its name and its state, so index 3 is the state of the
    // second one.
    EXPECT_EQ(shown().at(3), "@done, <yes>");
    EXPECT_EQ(color_of("Build a house"), black);
    EXPECT_EQ(color_of("Place a block"), grey_text);
}

TEST_F(Lists, StatisticsShowTheirValuesAndEmptyAtLogout) {
    ada.log_in("Adaline");
    shs_statistic_set(ada.client, "walked", 2.25);
    shs_show_statistics(windows);
    EXPECT_THAT(shown(), ElementsAre("Blocks placed", "0", "Miles #walked, on <land>", "2.25",
                                     "Statistics"));
    // After the logout no row may be left over from the player before, only the title.
    shs_logout(ada.client);
    shs_show_statistics(windows);
    EXPECT_THAT(shown(), ElementsAre("Statistics"));
}

TEST_F(Lists, FriendsShowWhoIsOnline) {
    shs_message_reporting(ada.client, 0);
    ada.log_in("Adaline");
    WindowUser& grace = join();
    grace.log_in("Grace");
    // The name is changed directly in the store after Grace has logged in. From then on she is
    // found under the new name, which the second request uses.
    service.hub().store.write("UPDATE accounts SET name = '@<Grace>#' WHERE name = 'Grace'", {});
    // Two requests that cross make a friendship. The frames between them let the first one arrive
    // before it is answered.
    shs_friend_send_request(grace.client, "Adaline", ScriptId::none);
    frames(3);
    shs_friend_send_request(ada.client, "@<Grace>#", ScriptId::none);
    frames(3);
    shs_show_friends(windows);
    EXPECT_THAT(shown(), ElementsAre("@<Grace>#", "online", "Friends"));
    EXPECT_EQ(color_of("online"), rgb(0, 128, 0));

    shs_logout(grace.client);
    frames(3);
    shs_show_friends(windows);
    EXPECT_THAT(shown(), ElementsAre("@<Grace>#", "offline", "Friends"));
    EXPECT_EQ(color_of("@<Grace>#"), grey_text);
}

TEST_F(Lists, EachClosesByItsArrowAndComplainsWithoutItsContainer) {
    // What differs between the four windows. The highscore call needs a list as well, so a lambda
    // without captures wraps it to fit the same function pointer.
    struct Case {
        WindowType type;
        void (*show)(Windows&);
        const char* arrow;
        const char* complaint;
    };
    const Case cases[] = {
        {wt_highscore, [](Windows& all) { shs_show_highscore(all, best_builders); },
         "highscores.close",
         "The highscore screen needs a 'highscore-container' and a 'highscore-title' element to "
         "function properly"},
        {wt_achievements, shs_show_achievements, "achievements.close",
         "The achievement screen needs an 'achievements.container' element to function properly"},
        {wt_statistics, shs_show_statistics, "statistics.close",
         "The statistics screen needs an 'statistics.container' element to function properly"},
        {wt_friends, shs_show_friends, "friends.close",
         "The friends screen needs an 'friends.container' element to function properly"},
    };
    ada.log_in("Adaline");
    for (const Case& list : cases) {
        list.show(windows);
        settle();
        // A click near the corner of the screen must leave the window open, or the arrow could not
        // be clicked afterwards.
        ada.click_at({5, 5});
        settle();
        ada.click(list.type, list.arrow);
        // The arrow starts the closing, and the window counts as open until it has slid out.
        EXPECT_TRUE(ada.is_open(list.type)) << list.arrow;
        settle();
        EXPECT_FALSE(ada.is_open(list.type)) << list.arrow;

        // The replacement has none of the elements that the window fills. The show call must then
        // open nothing and report one complaint.
        shs_show_replace(windows, list.type, bare_document(""));
        list.show(windows);
        EXPECT_FALSE(ada.is_open(list.type));
        EXPECT_THAT(ada.errors(), ElementsAre(list.complaint));
    }
}

} // namespace
} // namespace tolvane
