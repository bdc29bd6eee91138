/*
 * Checks what the chat box draws, who receives a line, and which commands a player may run. A test
 * joins actors to a scenario, has one of them say something, and then compares whole chats or the
 * recorded draw calls. Since chats are emptied before an entry is said, an exact match also proves
 * that nothing else came. Rights are set by joining under the moderator's name or by writing the
 * access, VIP and moderation fields directly.
 */
#include "game/avatar/avatar.h"
#include "game/profile.h"
#include "support/scenario/scenario.h"
#include "utf8/utf8.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Also the answer to a command that exists but that the speaker has no right to, so the two cases
// look the same.
constexpr auto unknown = "Unknown command, type /help to see all commands!";
constexpr auto help = "Commands that you can use are /help, /announce, /pull, /kick and /hold!";

/// Empties every chat box, and returns the lines that `speaker` then gets for `entry`.
std::vector<std::string> saying(Actor& speaker, std::string_view entry) {
    // The others are emptied too, so that a test can go on to check what each of them received, or
    // that nothing reached them.
    for (Actor& actor : speaker.scenario.actors) {
        actor.clear_chat();
    }
    speaker.say(entry);
    return speaker.chat();
}

// Needs an actor whose avatar is in a world, since the instance found is dereferenced at once. The
// reference shows the live fields, so take it anew after a change of world.
Avatar& avatar_of(Actor& actor) {
    return avatar_find(actor.game())->fields<Avatar>();
}

// Seven notices and one spoken line fill the eight rows, which leaves no room for the welcome
// line.
TEST(ChatBox, ShowsTheLastEightLinesWithTheNewestAtTheBottom) {
    Scenario scenario;
    Actor& ada = scenario.add_actor();
    ada.launch();
    for (int i = 1; i <= 7; ++i) {
        chat_notice(ada.game(), "line " + std::to_string(i), cyan);
    }
    // The line break must be drawn as a space and the # as itself, which is why the message is
    // looked for as "we're #1 not 2" below.
    chat_write(ada.game(), "Bob", orange, "we're #1\nnot 2", green);
    scenario.run();

    const RecordingCanvas& canvas = ada.machine.canvas;
    EXPECT_FALSE(ada.sees("Welcome to Tolvane!"));
    const DrawCall* oldest = canvas.find("line 1");
    const DrawCall* name = canvas.find("Bob: ");
    const DrawCall* message = canvas.find("we're #1 not 2");
    ASSERT_TRUE(oldest && name && message);
    // Rows are 20 apart: the oldest of eight stands at 0 and the newest at 7 * 20 = 140.
    EXPECT_EQ(oldest->area.corner(), (Point{5, 0}));
    EXPECT_EQ(name->area.corner(), (Point{5, 140}));
    // Name and message are separate draw calls because their colours differ, so the message has to
    // begin where the name ends.
    EXPECT_NEAR(message->area.left, name->area.right, 0.01);
    EXPECT_EQ(name->color, orange);
    EXPECT_EQ(message->color, green);
}

TEST(ChatBox, ALongLineIsNarrowedToStayInside) {
    Scenario scenario;
    Actor& ada = scenario.add_actor();
    ada.launch();
    const std::string line(140, 'n');
    chat_write(ada.game(), "Bob", white, line, cyan);
    scenario.run();
    // Finding the line under its full text shows that it was narrowed and not cut.
    ASSERT_TRUE(ada.sees(line));
    // The frame of the box's sprite stands at 898, and a line keeps the left margin of 5 from it.
    constexpr double line_end = 898 - 5;
    EXPECT_NEAR(ada.machine.canvas.find(line)->area.right, line_end, 1);
}

TEST(ChatBox, AnEndlessLineIsCutInsideTheBox) {
    Scenario scenario;
    Actor& ada = scenario.add_actor();
    ada.launch();
    chat_write(ada.game(), std::string(5000, 'N'), white, std::string(5000, 'm'), cyan);
    scenario.run();
    for (const std::string& part : {ada.last_line().drawn_name, ada.last_line().drawn_message}) {
        // Both name and message are too long, and each is cut by itself. The letters before the
        // dots prove that neither was crowded out by the other.
        EXPECT_THAT(part, testing::ContainsRegex("(NNN|mmm)\\.\\.\\.$"));
        ASSERT_TRUE(ada.sees(part));
        EXPECT_LE(ada.machine.canvas.find(part)->area.right, chat_box_area.right - 5);
    }
    for (const DrawCall& call : ada.machine.canvas.calls) {
        EXPECT_NE(call.kind, DrawCall::Kind::rounded) << "nothing is drawn beside the box";
    }
}

TEST(ChatBox, EnterOpensThePromptOnlyWhereCommandsWork) {
    Scenario scenario;
    Actor& eve = scenario.add_actor();
    eve.launch_to_login();
    Actor& ada = scenario.join("Ada");
    // Prompts are not cleared in between, so this returns a running total: it stays at 1 when
    // Enter does nothing in the store, and reaches 2 in the world.
    const auto chat_prompts_after_enter = [&](Actor& actor) {
        actor.tap(Key::enter);
        return std::ranges::count(actor.machine.dialogs.prompts, std::string("Chat message"),
                                  &ScriptedDialogs::Prompt::caption);
    };
    EXPECT_EQ(chat_prompts_after_enter(eve), 0);
    EXPECT_EQ(chat_prompts_after_enter(ada), 1);
    ada.open_tab(rm_store);
    EXPECT_EQ(chat_prompts_after_enter(ada), 1);
    ada.open_tab(rm_worlds);
    ada.enter_world("home");
    EXPECT_EQ(chat_prompts_after_enter(ada), 2);
}

// Starts with several rules holding at once and takes away the leading one at each step, so every
// colour seen also proves its place in the order: invisible, moderator, VIP, access, none.
TEST(ChatBox, TheNameColourFollowsTheFirstRuleThatHolds) {
    Scenario scenario;
    Game& game = scenario.join(moderator_name).game();
    const auto color = [&] {
        // The flags are written straight into the game, so it has to run before the colour shows
        // them.
        scenario.run();
        return game.identity.color;
    };
    game.moderation.invisible = game.visits.access = true;
    // Having the key is what counts, not its value: 0 is enough for orange, until the key is
    // erased.
    profile_write(game, profile::vip, 0);
    EXPECT_EQ(color(), grey);
    game.moderation.invisible = false;
    EXPECT_EQ(color(), purple);
    game.moderation.undercover = true;
    EXPECT_EQ(color(), orange);
    profile_erase(game, profile::vip);
    EXPECT_EQ(color(), green);
    game.visits.access = false;
    EXPECT_EQ(color(), white);
}

// Ada and Bob share a world and Cid is elsewhere, which tells a line for one world from a line for
// all.
struct Talk : testing::Test {
    Scenario scenario;
    Actor& ada = scenario.join_world("Ada", "home");
    Actor& bob = scenario.join_world("Bob", "home");
    Actor& cid = scenario.join_world("Cid", "away");
};

TEST_F(Talk, ALineStaysInItsWorldAndAnAnnouncementDoesNot) {
    // The space in front makes this an ordinary line instead of a command, and it is kept in the
    // text.
    EXPECT_THAT(saying(ada, " /help me"), ElementsAre("Ada:  /help me"));
    EXPECT_EQ(bob.chat(), ada.chat());
    EXPECT_EQ(bob.last_line().name_color, green);
    EXPECT_EQ(bob.last_line().text_color, cyan);
    EXPECT_THAT(cid.chat(), IsEmpty());
    EXPECT_THAT(saying(ada, ""), IsEmpty());

    EXPECT_THAT(saying(ada, "/announce party"),
                ElementsAre(">>Announcement from Ada (in HOME): party"));
    EXPECT_EQ(cid.chat(), ada.chat());
}

TEST_F(Talk, TheChatPromptTakesNoMoreThanItsReceiversShowWhole) {
    const std::string ws(200, 'w');
    std::string zhes;
    for (int i = 0; i < 200; ++i) {
        // This letter takes two bytes in UTF-8, so a limit counted in bytes would cut at the wrong
        // place or through a character.
        zhes += "ж";
    }
    // The entry, who receives it, and the name under which they are shown it.
    const std::tuple<std::string, Actor*, std::string> cases[]{
        {ws, &bob, "Ada"},
        {zhes, &bob, "Ada"},
        {"/announce " + ws, &cid, ">>Announcement from Ada (in HOME)"},
        {"/msg cid " + ws, &cid, ">>Message from Ada (in HOME)"},
    };
    std::size_t plain_length = 0;
    for (const auto& [entry, receiver, name] : cases) {
        receiver->clear_chat();
        ada.machine.dialogs.prompts.clear();
        ada.machine.dialogs.prompt_answers = {entry};
        ada.tap(Key::enter);
        scenario.settle();
        EXPECT_EQ(ada.machine.dialogs.prompts.size(), 1) << entry;
        ASSERT_EQ(receiver->chat().size(), 1) << entry;
        const ChatBoxLine& line = receiver->last_line();
        ASSERT_EQ(line.name, name + ": ");
        // The line's text begins with the name and its colon, so the name's length is skipped to
        // get the message alone.
        const std::string text = line.text.substr(line.name.size());
        EXPECT_GT(utf8_length(text), 50) << entry;
        EXPECT_TRUE(entry.ends_with(text)) << "cut at the end, between characters";
        EXPECT_EQ(line.drawn_message, text) << "shown whole";
        // The message plus one character. If 90 of the 200 letters were accepted, this takes the
        // last 91 of the entry, which are all the same letter, and the receiver's box must find
        // them too long.
        const std::string one_more(utf8_slice(entry, utf8_length(entry) - utf8_length(text) - 1));
        EXPECT_GT(chat_excess(receiver->game(), {name, one_more}), 0) << "no more would fit";
        if (entry == ws) {
            // The later cases compare with this length, so the entry without a command has to stay
            // first in the list.
            plain_length = text.size();
        } else if (entry.starts_with('/')) {
            EXPECT_LT(text.size(), plain_length) << "a longer name leaves less room";
        }
    }
}

TEST_F(Talk, APrivateMessageIsShownToItsAddresseeAlone) {
    // The addressee is found whatever the case of the letters, and the reply uses the player's own
    // spelling.
    EXPECT_THAT(saying(ada, "/msg CID see you soon"),
                ElementsAre("Cid has received your message."));
    EXPECT_THAT(cid.chat(), ElementsAre(">>Message from Ada (in HOME): see you soon"));
    EXPECT_THAT(bob.chat(), IsEmpty());

    // No message, no such player, and "all", which is not accepted as an addressee: each fails
    // without a word to either side.
    for (const auto undeliverable : {"/msg Cid", "/msg Nobody hello", "/msg all hello"}) {
        EXPECT_THAT(saying(ada, undeliverable), IsEmpty());
        EXPECT_THAT(cid.chat(), IsEmpty());
    }
}

TEST_F(Talk, PullingAndKickingNeedAccess) {
    bob.game().visits.access = false;
    EXPECT_THAT(saying(bob, "/pull Ada"), ElementsAre(unknown));
    EXPECT_THAT(saying(bob, "/kick Ada"), ElementsAre(unknown));

    scenario.run(120);
    EXPECT_THAT(saying(ada, "/pull bob"), ElementsAre("You pulled Bob"));
    EXPECT_LT(length_of(avatar_find(bob.game())->position() - avatar_find(ada.game())->position()),
              1);
    EXPECT_THAT(saying(ada, "/kick bob"), Contains("You kicked Bob"));
    bob.wait_for(rm_worlds);
}

TEST(Commands, MatchByPrefixAndHideBehindTheirRights) {
    Scenario scenario;
    Actor& ada = scenario.join_world("Ada", "home");
    // Unfinished, wrongly capitalised or reserved for others. Unlike player names, command names
    // depend on case, and "/msg" with nothing after it is unknown although "/msg Cid" is silently
    // dropped.
    for (const auto entry : {"/", "/Help", "/msg", "/inv", "/access", "/vip", "/givevip 5",
                             "/view Ada", "/summon Ada"}) {
        EXPECT_THAT(saying(ada, entry), ElementsAre(unknown)) << entry;
    }
    // An entry needs only to begin with the command, so letters that follow do not matter.
    EXPECT_THAT(saying(ada, "/helpme"), ElementsAre(help));
    EXPECT_THAT(saying(ada, "/holdx"), ElementsAre("You can't hold wrench and fist!"));
    EXPECT_THAT(saying(ada, "/yes"), IsEmpty());
    EXPECT_EQ(avatar_of(ada).expression, Expression::yes);
    // Without the right to noclip, the entry still begins with "/no", so it runs that command and
    // changes the expression.
    EXPECT_THAT(saying(ada, "/noclip"), IsEmpty());
    EXPECT_EQ(avatar_of(ada).expression, Expression::no);
    EXPECT_FALSE(avatar_of(ada).noclip);
}

TEST(Commands, EnterTakesAnyNameButTheReservedOne) {
    Scenario scenario;
    Actor& ada = scenario.join("Ada");
    ada.machine.dialogs.question_answers = {true};
    EXPECT_THAT(saying(ada, "/enter System"), ElementsAre("World name is reserved"));
    // The name is stored in small letters with its spaces kept.
    ada.say("/enter A Rather Long Name");
    ada.wait_for_avatar();
    EXPECT_EQ(ada.game().visits.world, "a rather long name");
}

TEST(Commands, ThoseThatNeedAnAvatarDoNothingWithoutOne) {
    Scenario scenario;
    Actor& mod = scenario.join(moderator_name);
    // A moderator has the right to all of these, so silence here comes from the missing avatar and
    // not from a refusal.
    for (const auto entry : {"/noclip", "/yes", "/no", "/hold", "/pull all"}) {
        EXPECT_THAT(saying(mod, entry), IsEmpty()) << entry;
    }
}

TEST(Commands, ADisplayNameIsNeverRunAsOne) {
    Scenario scenario;
    Actor& mod = scenario.join(moderator_name);
    // The notice of entry then begins with "/inv", which would match the command if notices were
    // read as entries.
    mod.game().identity.username = "/inv";
    mod.enter_world("home");
    EXPECT_THAT(mod.chat(), Contains("/inv has entered the world!"));
    EXPECT_FALSE(mod.game().moderation.invisible);
}

TEST(Commands, AModeratorTogglesOwnPowers) {
    Scenario scenario;
    Actor& mod = scenario.join_world(moderator_name, "home");
    // With a space at the end this does not count as noclip: nothing is answered, and the next
    // entry still finds the mode off.
    EXPECT_THAT(saying(mod, "/noclip "), IsEmpty());
    EXPECT_THAT(saying(mod, "/noclip"), ElementsAre("Noclip mode enabled!"));
    EXPECT_TRUE(avatar_of(mod).noclip);
    EXPECT_THAT(saying(mod, "/noclip"), ElementsAre("Noclip mode disabled!"));

    EXPECT_THAT(saying(mod, "/inv"), ElementsAre("Invisibility mode enabled!"));
    EXPECT_TRUE(mod.game().moderation.invisible);
    // Begins with "/inv", so it is the same toggle and switches the mode back.
    EXPECT_THAT(saying(mod, "/invisible"), ElementsAre("Invisibility mode disabled!"));

    mod.game().visits.access = false;
    mod.say("/access");
    EXPECT_TRUE(mod.game().visits.access);
}

TEST(Commands, AModeratorViewsSummonsAndRewardsAPlayer) {
    Scenario scenario;
    Actor& mod = scenario.join_world(moderator_name, "home");
    Actor& ada = scenario.join_world("Ada", "away");
    ada.game().identity.ip = "203.0.113.7";
    EXPECT_THAT(saying(mod, "/view ada"), ElementsAre("Ada's info, IP: 203.0.113.7, World: away"));

    EXPECT_THAT(saying(mod, "/summon ada"), Contains("You summoned Ada"));
    ada.wait_for_avatar();
    EXPECT_EQ(ada.game().visits.world, "home");

    // Here a space after the number does no harm.
    EXPECT_THAT(saying(mod, "/givevip 600 "),
                ElementsAre("You gave 600 seconds of VIP status to all players in this world!"));
    // Some time has passed since the gift, and only whole seconds are shown, so 600 has become
    // 599.
    EXPECT_THAT(saying(ada, "/vip"), ElementsAre("You have 599 seconds of VIP status left!"));
    // The giver is one of the players in the world and is rewarded too.
    EXPECT_TRUE(profile_has(mod.game(), profile::vip));
    // Matched by its beginning, and with no number to read it gives 0 seconds.
    EXPECT_THAT(saying(mod, "/givevipx"),
                Contains("You gave 0 seconds of VIP status to all players in this world!"));
}

} // namespace
} // namespace tolvane
