/*
 * Tests the moderator's buttons through a player who joins under moderator_name, with other
 * players present where the effect should reach them. Prompts and questions are answered by
 * scripted dialogs: an entry of nullopt dismisses a prompt, and a question gets a yes only if one
 * was lined up. Switches, name and flag are read from the game, the rest from what the players see
 * in their chat, dialogs and rooms.
 */
#include "game/moderation/buttons.h"
#include "support/scenario/scenario.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

struct ModeratorButtons : testing::Test {
    Scenario scenario;
    Actor& mod = scenario.join(moderator_name);
    ModeratorSwitches& moderation = mod.game().moderation;
    PlayerIdentity& identity = mod.game().identity;
    ScriptedDialogs& dialogs = mod.machine.dialogs;
};

TEST_F(ModeratorButtons, AreForModeratorsAlone) {
    Actor& ada = scenario.join("Ada");
    EXPECT_EQ(moderator_buttons().size(), 6);
    for (const ObjectId button : moderator_buttons()) {
        EXPECT_TRUE(instance_first(mod.engine(), button));
        EXPECT_FALSE(instance_first(ada.engine(), button));
    }
    EXPECT_TRUE(mod.sees("Moderator tools"));
    EXPECT_FALSE(ada.sees("Moderator tools"));
}

TEST_F(ModeratorButtons, TwoOfThemAreSwitchesThatLightUp) {
    // Counts the button sprites drawn with frame 1, the lit one, so the picture is checked apart
    // from the switches behind it.
    const auto lit = [&] {
        return std::ranges::count_if(mod.machine.canvas.calls, [](const DrawCall& call) {
            return call.text == "spr_button_mod" && call.frame == 1;
        });
    };
    mod.clear_chat();
    mod.click(obj_button_mod_undercover);
    mod.click(obj_button_mod_invisible);
    EXPECT_TRUE(moderation.undercover && moderation.invisible);
    EXPECT_EQ(lit(), 2);
    mod.click(obj_button_mod_undercover);
    mod.click(obj_button_mod_invisible);
    EXPECT_FALSE(moderation.undercover || moderation.invisible);
    EXPECT_EQ(lit(), 0);
    EXPECT_THAT(mod.chat(), ElementsAre(StartsWith("Undercover mod enabled,"),
                                        StartsWith("Invisibility mode enabled,"),
                                        StartsWith("Undercover mod disabled,"),
                                        StartsWith("Invisibility mode disable,")));
}

TEST_F(ModeratorButtons, ANewNameNeedsAYesAndLastsWithTheFlagUntilARestart) {
    mod.fill_in(obj_button_mod_username, std::nullopt);
    // A dismissed prompt ends the matter before any question is asked.
    EXPECT_THAT(dialogs.questions, IsEmpty());
    mod.fill_in(obj_button_mod_username, "Ghost");
    EXPECT_THAT(dialogs.questions,
                ElementsAre(StartsWith("Your username will be changed to Ghost,")));
    // The question was asked but had no yes waiting, so the old name stays.
    EXPECT_EQ(identity.username, moderator_name);

    dialogs.question_answers = {true};
    mod.fill_in(obj_button_mod_username, "Ghost");
    mod.fill_in(obj_button_mod_flag, "AD");
    // Dismissing the flag prompt must keep the flag just chosen, not clear it.
    mod.fill_in(obj_button_mod_flag, std::nullopt);
    EXPECT_EQ(identity.username, "Ghost");
    EXPECT_EQ(identity.country, "AD");

    mod.log_out();
    mod.log_in(moderator_name);
    // Read through mod.game() again, so the check does not depend on the fixture's reference
    // outlasting the logout.
    EXPECT_EQ(mod.game().identity.username, moderator_name);
    EXPECT_EQ(mod.game().identity.country, "US");
}

TEST_F(ModeratorButtons, TheStartMessageGreetsEveryoneUntilItIsCleared) {
    mod.fill_in(obj_button_mod_message, "Be kind");
    // Dismissing and clearing differ: nullopt keeps the message, which the prompt then offers for
    // editing, while the empty text further down removes it.
    mod.fill_in(obj_button_mod_message, std::nullopt);
    EXPECT_EQ(dialogs.prompts.back().text, "Be kind");
    Actor& ada = scenario.join("Ada");
    EXPECT_EQ(ada.last_line().text, "Be kind");

    mod.fill_in(obj_button_mod_message, "");
    // The help text puts a known line last. If the cleared message still greeted players on
    // entering a room, it would take that place.
    ada.say("/help");
    ada.open_tab(rm_worlds);
    EXPECT_THAT(ada.last_line().text, StartsWith("Commands"));
}

TEST_F(ModeratorButtons, TheUpdateRestartWarnsAndThenRestartsEveryone) {
    Actor& ada = scenario.join_world("Ada", "home");
    mod.click(obj_button_mod_restart);
    scenario.run_until("the warning",
                       [&] { return ada.last_line().text.starts_with("Maintenance break"); });
    // The second notice is due exactly 400 steps after the warning is seen: 399 steps must not
    // bring it, and one more must. The disconnection is pinned the same way, 50 steps later.
    scenario.run(399);
    EXPECT_THAT(ada.last_line().text, StartsWith("Maintenance break"));
    scenario.run();
    EXPECT_THAT(ada.last_line().text, StartsWith("20 seconds are over"));
    scenario.run(49);
    EXPECT_EQ(ada.room(), rm_world);
    scenario.run();
    EXPECT_THAT(ada.machine.dialogs.messages, ElementsAre("Connection lost!"));
    ada.wait_for(rm_login);
    // The restart does not spare the moderator who ordered it.
    mod.wait_for(rm_login);
}

} // namespace
} // namespace tolvane
