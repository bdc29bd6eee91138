/*
 * Follows worlds from their creation through visits, building and locking, and compares what a
 * client shows, what its chat says and what the service has stored. The plain tests build their
 * own Scenario, while the fixtures start with ada already in a world and, in SharedWorld, bob
 * beside her. World names reach the service in lower case, so a test may enter a world in one
 * spelling and read its record in another.
 */
#include "builder.h"
#include "game/profile.h"
#include "game/world/world.h"
#include "game/world/world_section.h"

namespace tolvane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

TEST(Worlds, AnAccountActivatesThreeAndIsAskedEachTime) {
    Scenario scenario;
    Actor& ada = scenario.join("Ada");
    world_enter(ada.game(), "Nope");
    scenario.settle();
    EXPECT_THAT(ada.machine.dialogs.questions,
                ElementsAre("World nope is not active, would you like to create it?\r\n"
                            "Remember that you can activate only 3 worlds per account!"));
    EXPECT_EQ(ada.room(), rm_worlds);
    EXPECT_TRUE(scenario.stored("nope", "id").is_missing());

    // "One" and "one" are the same world, so these four visits activate three.
    for (const char* name : {"One", "two", "one", "three"}) {
        ada.enter_world(name);
        ada.leave_world();
    }
    EXPECT_EQ(profile_number(ada.game(), profile::world_count), 3);

    // A yes is ready for the question, so it is the limit that keeps the world from being created,
    // not a missing answer.
    ada.machine.dialogs.question_answers = {true};
    world_enter(ada.game(), "four");
    scenario.settle();
    EXPECT_EQ(ada.last_line().text, "Cannot activate world, you've reached your worlds limit!");
    EXPECT_EQ(ada.room(), rm_worlds);
    EXPECT_TRUE(scenario.stored("four", "id").is_missing());
}

TEST(Worlds, TheGuessedSessionIsCorrectedSoTheNextVisitorJoinsIt) {
    Scenario scenario;
    // Cy's world takes a session first, so that Ada's gets a number other than 1, which is the
    // guess to be corrected.
    scenario.join_world("Cy", "other");
    Actor& ada = scenario.join_world("Ada", "home");
    const int session = shs_session_current_id(ada.game().client);
    ASSERT_NE(session, 1) << "the guess must be wrong for this test to mean anything";
    EXPECT_EQ(scenario.stored("home", "id"), Value(std::to_string(session)));

    Actor& bob = scenario.join_world("Bob", "HOME");
    EXPECT_THAT(bob.chat(), Contains("World exists and was visited recently, entering..."));
    EXPECT_EQ(ada.last_line().text, "Bob has entered the world!");

    bob.leave_world();
    EXPECT_EQ(ada.last_line().text, "Bob has left the world!");
    ada.leave_world();
    bob.enter_world("home");
    EXPECT_THAT(bob.chat(), Contains("World exists but it wasn't visited recently, entering..."));
}

TEST_F(InWorld, NamesThatCouldNotBeStoredAreRefused) {
    const std::pair<std::string, const char*> cases[] = {
        {"System", "World name is reserved"},
        {"system>x", "World name is reserved"},
        {std::string(256, 'w'), "World name is too long!"},
    };
    for (const auto& [name, line] : cases) {
        // The chat command goes round the menu's text box, yet must refuse such names with the
        // same lines.
        ada.say("/enter " + name);
        EXPECT_EQ(ada.last_line().text, line);
        EXPECT_EQ(ada.room(), rm_world);
    }
}

TEST_F(InWorld, RowsLoadWhateverTheyHold) {
    ada.leave_world();
    Client& client = ada.game().client;
    shs_ini_game_write(client, "home", "0", "123456789qwertyu");
    // Keys go up by 32 for each row, so this is row 1. The 'é' and the '?' load as empty cells,
    // and 'é' takes one cell although it is two bytes long, which keeps the 3 in cell 3.
    shs_ini_game_write(client, "home", "32", "1é?3");
    // A row has 44 cells: after 43 zeros there is room for one 4, and the two beyond it are
    // dropped.
    shs_ini_game_write(client, "home", "64", std::string(43, '0') + "444");
    // A number in place of text loads as an empty row.
    shs_ini_game_write(client, "home", "96", 111);
    ada.enter_world("home");
    EXPECT_EQ(row_seen(ada, 0), row_with(0, "123456789qwertyu"));
    EXPECT_EQ(row_seen(ada, 1), row_with(0, "1003"));
    EXPECT_EQ(row_seen(ada, 2), row_with(43, "4"));
    EXPECT_EQ(row_seen(ada, 3), row_with(0, ""));

    stand(ada, Cell{1, 0}.corner());
    use(ada, ItemNumber::wood, {5, 1});
    // The row is stored as it was loaded, with zeros for the two odd characters, and the 4 for the
    // wood goes into cell 5.
    EXPECT_EQ(row_stored(scenario, "home", 1), row_with(0, "100304"));
}

TEST_F(InWorld, TheSunWinsOverTheNight) {
    EXPECT_TRUE(ada.sees("spr_background_day"));
    furnish(ada, {0, 0}, "9");
    EXPECT_TRUE(ada.sees("spr_background_night"));
    furnish(ada, {0, 0}, "9e");
    EXPECT_TRUE(ada.sees("spr_background_sun"));
}

TEST_F(InWorld, TheSkyHangsFromTheViewsCornerAtTheWorldsSize) {
    scenario.run();
    const Point corner = ada.engine().views[0].area.corner();
    const Rect sky = ada.machine.canvas.find("spr_background_day")->area;
    EXPECT_EQ(sky.corner(), corner);
    // The world is 44 cells of 32 wide, which makes 1408; scaling may leave a rounding error.
    EXPECT_NEAR(sky.width(), 1408, 1e-6);
}

TEST_F(SharedWorld, ALockKeepsOthersOutUntilItIsBroken) {
    place(ada, ItemNumber::lock, {22, 18});
    EXPECT_EQ(scenario.stored("home", "owner"), Value("Ada"));
    EXPECT_THAT(ada.chat(), ElementsAre("You are the new owner of this world, access granted!"));
    EXPECT_THAT(bob.chat(), ElementsAre("World was locked by Ada"));

    use(bob, ItemNumber::dirt, {28, 18});
    EXPECT_EQ(bob.last_line().text, "No access to modify this world!");
    // A refused use must not cost Bob the block.
    EXPECT_EQ(owned(bob, ItemNumber::dirt), 100);
    place(ada, ItemNumber::lock, {23, 18});
    EXPECT_EQ(ada.last_line().text, "System: You can have only one lock per world!");
    EXPECT_EQ(row_stored(scenario, "home", 18), row_with(22, "2"));

    use(ada, ItemNumber::fist, {22, 18});
    EXPECT_TRUE(scenario.stored("home", "owner").is_missing());
    EXPECT_EQ(owned(ada, ItemNumber::lock), 2);
    EXPECT_EQ(bob.last_line().text, "The lock of this world was removed, access granted!");
    // Bob gains access where he stands, without entering again.
    EXPECT_TRUE(bob.game().visits.access);
}

TEST_F(InWorld, ArrivalGrantsAccessByTheOwnersExactName) {
    // Unlike the names of worlds, an owner's name is compared with its case, so "ada" locks Ada
    // out. An empty owner counts as no lock.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"Ada", true, "World is locked by you, access received!"},
        {"ada", false, "World is locked by ada, access not received!"},
        {"", true, "World is not locked by anyone."},
    };
    for (const auto& [owner, access, line] : cases) {
        store_owner(ada.game(), "home", owner);
        ada.say("/enter home");
        ada.wait_for_avatar();
        EXPECT_EQ(ada.game().visits.access, access) << owner;
        EXPECT_THAT(ada.chat(), Contains(line));
    }
}

TEST_F(SharedWorld, AnInvisiblePlayerArrivesUnannounced) {
    // Set before he enters again, because the others are told of a player on arrival.
    bob.game().moderation.invisible = true;
    bob.say("/enter home");
    bob.wait_for_avatar();
    EXPECT_THAT(bob.chat(), Contains("Invisibility mode is enabled, other players won't see you."));
    EXPECT_THAT(ada.chat(), Not(Contains("Bob has entered the world!")));
}

} // namespace
} // namespace tolvane
