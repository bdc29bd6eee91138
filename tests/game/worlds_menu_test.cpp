/*
 * Plays the menu screens as a player would, through clicks, text prompts and tabs, and reads the
 * outcome from the chat, the dialogs, the drawn frame and the opened pages. Each test builds its
 * own Scenario, so no world name or news carries over to the next.
 */
#include "support/scenario/scenario.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(WorldsMenu, ChecksTheNameBeforeEntering) {
    Scenario scenario;
    Actor& ada = scenario.join("Ada");
    const auto entering = [&](const char* name) {
        ada.fill_in(obj_textbox_world_name, name);
        // Cleared after the prompt and before the click, so the result holds the lines of this
        // attempt alone.
        ada.clear_chat();
        ada.click(obj_button_world_enter);
        scenario.run(10);
        return ada.chat();
    };
    EXPECT_THAT(entering("elevenchars"),
                ElementsAre("Entering world...", "World name is too long!"));
    EXPECT_THAT(entering(""), ElementsAre("Entering world...", "World name is too short!"));
    EXPECT_THAT(entering("SyStem"), ElementsAre("Entering world...", "World name is reserved"));
    EXPECT_THAT(ada.machine.dialogs.questions, IsEmpty());

    // Ten characters pass where eleven did not, although ü, ß and ä make this name 13 bytes long
    // in UTF-8: the limit counts characters. The question then shows the name in lower case.
    EXPECT_THAT(entering("Süß Wälder"), ElementsAre("Entering world..."));
    EXPECT_THAT(ada.machine.dialogs.questions, ElementsAre(HasSubstr("World süß wälder is not")));
}

TEST(WorldsMenu, ADoubleClickEntersOnce) {
    Scenario scenario;
    Actor& ada = scenario.join("Ada");
    ada.fill_in(obj_textbox_world_name, "home");
    ada.click(obj_button_world_enter);
    ada.click(obj_button_world_enter);
    scenario.run(30);
    EXPECT_EQ(ada.machine.dialogs.questions.size(), 1);
}

TEST(WorldsMenu, RemembersTheLastNameUnlessThePromptIsCancelled) {
    Scenario scenario;
    Actor& ada = scenario.join("Ada");
    ada.fill_in(obj_textbox_world_name, "Club#1");
    // No text stands for a cancelled prompt. That prompt opens with the earlier name, which
    // outlives both the cancelling and the logout below.
    ada.fill_in(obj_textbox_world_name, std::nullopt);
    EXPECT_EQ(ada.machine.dialogs.prompts.back().text, "Club#1");
    ada.log_out();
    ada.log_in("Ada");
    EXPECT_TRUE(ada.sees("Club#1"));
}

TEST(WorldsMenu, ShowsNewsOnlyWhenThereIsSome) {
    Scenario quiet;
    EXPECT_FALSE(quiet.join("Ada").sees("spr_news"));
    Scenario busy({.news = "Sofas are here"});
    EXPECT_TRUE(busy.join("Ada").sees("Sofas are here"));
}

TEST(WorldsMenu, ShowsLongNewsPageByPage) {
    Scenario scenario({.news = "one#two#three#four"});
    Actor& ada = scenario.join("Ada");
    // A '#' ends a line of news and a page holds three lines, so four lines make two pages:
    // "three" closes the first, "four" stands alone on the second, and then the first comes round
    // again.
    for (const auto& [line, page] : {std::pair{"three", "1/2"}, {"four", "2/2"}, {"one", "1/2"}}) {
        scenario.run_until(page, [&, page = page] { return ada.sees(page); });
        EXPECT_TRUE(ada.sees(line));
    }
    EXPECT_FALSE(ada.sees("four"));
}

TEST(MenuTabs, GoStraightToTheirScreenAndMarkIt) {
    Scenario scenario;
    Actor& ada = scenario.join("Ada");
    // One frame for each tab in the order drawn, with 1 for the tab of the open screen.
    const std::pair<RoomId, std::vector<int>> visits[] = {
        {rm_store, {0, 1, 0, 0}}, {rm_quests, {0, 0, 1, 0}}, {rm_worlds, {1, 0, 0, 0}}};
    for (const auto& [screen, expected] : visits) {
        ada.open_tab(screen);
        EXPECT_EQ(ada.room(), screen);
        std::vector<int> frames;
        for (const DrawCall& call : ada.machine.canvas.calls) {
            if (call.text == "spr_tab") {
                frames.push_back(call.frame);
            }
        }
        EXPECT_EQ(frames, expected);
    }
}

TEST(Links, OpenTheirPagesOnTheRelease) {
    Scenario scenario;
    Actor& ada = scenario.join("Ada");
    ScriptedSystem& system = ada.machine.system;
    // A little in from the corner, so that the press and the release both land on the link.
    const Point link = instance_first(ada.engine(), obj_instagram)->position() + Point{9, 9};
    system.press(link);
    scenario.run(3);
    EXPECT_THAT(system.opened_urls, IsEmpty());
    system.release(link);
    scenario.run();
    ada.click(obj_discord);
    EXPECT_THAT(system.opened_urls,
                ElementsAre(ada.settings.social_page, ada.settings.community_chat));
}

} // namespace
} // namespace tolvane
