// Edits over a slow connection: whatever crosses on the way, nothing that was paid for is lost and
// everyone ends up seeing the stored rows.
#include "builder.h"
#include "game/world/blocks.h"
#include "game/world/rows.h"
#include "game/world/world.h"
#include "game/world/world_section.h"

namespace tolvane {
namespace {

/// 300 ms each way.
constexpr int slow = 18;

struct SlowWorld : SharedWorld {
    SlowWorld() {
        select(ada, ItemNumber::dirt);
        select(bob, ItemNumber::stone);
        scenario.service.set_delay(ada.machine.network, slow);
        // Two frames more than Ada's, so that of two edits clicked together Bob's is the later
        // one.
        scenario.service.set_delay(bob.machine.network, slow + 2);
    }

    // 12 * 18 = 216 frames, or six round trips at Ada's delay: enough for an edit to arrive, be
    // found missing and be written again.
    void wait_for_repairs() { scenario.run(12 * slow); }

    void expect_row(int row, const std::string& code) {
        // The stored row is checked in every case. Players are compared with it only while they
        // are in this world, so after both have left it is the only check.
        EXPECT_EQ(row_stored(scenario, "home", row), code);
        for (Actor& actor : scenario.actors) {
            if (actor.running() && actor.room() == rm_world &&
                actor.game().visits.world == "home") {
                EXPECT_EQ(row_seen(actor, row), code) << actor.game().identity.username;
            }
        }
    }
};

enum class Exit { stay, escape, enter_another, close_window };

void take_exit(Actor& actor, Exit exit) {
    if (exit == Exit::escape) {
        world_leave(actor.game());
    } else if (exit == Exit::enter_another) {
        // Entering asks a question, so the answer must lie ready before the call.
        actor.machine.dialogs.question_answers = {true};
        world_enter(actor.game(), "away");
    } else if (exit == Exit::close_window) {
        actor.machine.system.close_window();
    }
}

struct Exits : SlowWorld, testing::WithParamInterface<std::tuple<Exit, Exit>> {};

TEST_P(Exits, TwoEditsOfOneRowBothLast) {
    aim_and_click(ada, {24, 18});
    aim_and_click(bob, {25, 18});
    // The games take the clicks before anyone leaves.
    scenario.run();
    take_exit(ada, std::get<0>(GetParam()));
    take_exit(bob, std::get<1>(GetParam()));
    wait_for_repairs();
    // Dirt is 1 and stone is 3. Each player writes the row as they know it, so if the later write
    // simply stood, one of the two digits would be gone.
    expect_row(18, row_with(24, "13"));
    // An edit must not follow its maker into the world entered next.
    EXPECT_EQ(row_stored(scenario, "away", 18), row_with(0, ""));
}

// In the first three pairs someone stays who can repair the row; in the last two both players go,
// so their edits have to last without a witness.
INSTANTIATE_TEST_SUITE_P(EditRaces, Exits,
                         testing::Values(std::tuple(Exit::stay, Exit::stay),
                                         std::tuple(Exit::close_window, Exit::stay),
                                         std::tuple(Exit::stay, Exit::close_window),
                                         std::tuple(Exit::escape, Exit::enter_another),
                                         std::tuple(Exit::close_window, Exit::escape)));

TEST_F(SlowWorld, TheLastPlayerMayCloseTheWindowWithTheClick) {
    // With Bob gone, nobody else has seen the edit or could write it again.
    bob.quit();
    aim_and_click(ada, {24, 18});
    scenario.run();
    ada.quit();
    wait_for_repairs();
    expect_row(18, row_with(24, "1"));
}

TEST_F(SlowWorld, OfTwoBlocksInOneCellTheLaterStandsAndTheEarlierIsRefunded) {
    aim_and_click(ada, {24, 18});
    aim_and_click(ada, {24, 18});
    aim_and_click(bob, {24, 18});
    wait_for_repairs();
    expect_row(18, row_with(24, "3"));
    // Both of Ada's clicks are covered: whatever they took has come back, and she has her full
    // 100.
    EXPECT_EQ(owned(ada, ItemNumber::dirt), 100);
    EXPECT_EQ(owned(bob, ItemNumber::stone), 49);
    // The overwritten block must leave no instance hidden under the one that stands.
    EXPECT_EQ(instances_of(ada.engine(), obj_block).size(), 1);
}

TEST_F(SlowWorld, OfTwoLocksOneIsRefunded) {
    for (Actor* actor : {&ada, &bob}) {
        give(*actor, ItemNumber::lock);
        select(*actor, ItemNumber::lock);
    }
    // The locks go into different rows, so no cell is contested: what clashes is the ownership of
    // the world, and the loser's lock must vanish from a row that the winner never touched.
    aim_and_click(ada, {24, 17});
    aim_and_click(bob, {25, 18});
    wait_for_repairs();
    expect_row(17, row_with(0, ""));
    expect_row(18, row_with(25, "2"));
    EXPECT_EQ(scenario.stored("home", "owner"), Value("Bob"));
    EXPECT_EQ(owned(ada, ItemNumber::lock), 1);
    EXPECT_FALSE(ada.game().visits.access);
    EXPECT_TRUE(bob.game().visits.access);
}

TEST_F(SlowWorld, AnEditThatCrossesTheLockIsKeptAndDoesNotHarmIt) {
    give(ada, ItemNumber::lock);
    select(ada, ItemNumber::lock);
    aim_and_click(ada, {24, 18});
    aim_and_click(bob, {25, 18});
    wait_for_repairs();
    // The lock is 2 and Bob's stone is 3, side by side.
    expect_row(18, row_with(24, "23"));
}

TEST_F(SlowWorld, ABreakThatCrossesTheLockIsNotUndone) {
    // Bob's block must be stored and seen by both before the race, or there would be nothing to
    // break.
    aim_and_click(bob, {25, 17});
    wait_for_repairs();
    give(ada, ItemNumber::lock);
    select(ada, ItemNumber::lock);
    select(bob, ItemNumber::fist);
    aim_and_click(ada, {24, 18});
    aim_and_click(bob, {25, 17});
    wait_for_repairs();
    // The lock went into row 18. Its maker, who still saw Bob's block when placing it, must not
    // write that block back into row 17.
    expect_row(17, row_with(0, ""));
}

TEST_F(SlowWorld, AnEditThatTheLockWipesOutAfterItsMakerHasLeftIsPutBack) {
    give(ada, ItemNumber::lock);
    select(ada, ItemNumber::lock);
    // Bob's stone now arrives long before Ada's lock, whose row does not contain it yet. He has
    // left by then, so Ada has to put it back.
    scenario.service.set_delay(bob.machine.network, 1);
    aim_and_click(ada, {24, 18});
    aim_and_click(bob, {25, 18});
    scenario.run();
    take_exit(bob, Exit::escape);
    wait_for_repairs();
    expect_row(18, row_with(24, "23"));
}

struct Witnesses : SharedWorld, testing::WithParamInterface<bool> {};

// Cyd's write stands for one that crossed Ada's edit and arrived after it.
TEST_P(Witnesses, OnlyThoseWithAccessPutBackWhatAWriteWipedOutOfALockedWorld) {
    // Bob is in the world without access in both cases, so the moderator is the only one who can
    // make a difference.
    const bool moderator_has_access = GetParam();
    Actor& mod = scenario.join_world(moderator_name, "home");
    Actor& cyd = scenario.join("Cyd");
    place(ada, ItemNumber::lock, {22, 18});
    if (moderator_has_access) {
        mod.say("/access");
    }
    place(ada, ItemNumber::dirt, {24, 18});
    // Ada must be gone, or she would restore her own block.
    ada.quit();
    // Written from outside the world, with the lock but without the dirt in column 24.
    store_row(cyd.game(), "home", 18, row_from_text(row_with(22, "2")));
    scenario.run(200);
    // "201" is the lock, an empty cell and the dirt restored; "2" is Cyd's row left as it was
    // written.
    EXPECT_EQ(row_stored(scenario, "home", 18), row_with(22, moderator_has_access ? "201" : "2"));
}

INSTANTIATE_TEST_SUITE_P(EditRaces, Witnesses, testing::Bool());

TEST_F(SharedWorld, ALockCountsThoughItsPlacerHasGoneWhenWordOfItArrives) {
    give(ada, ItemNumber::lock);
    select(ada, ItemNumber::lock);
    aim_and_click(ada, {24, 18});
    // Steps Ada's machine alone: the click is taken and the window closed before Bob hears of the
    // lock.
    ada.frame();
    take_exit(ada, Exit::close_window);
    ada.frame();
    scenario.settle();
    EXPECT_FALSE(bob.game().visits.access);
}

TEST_F(SlowWorld, EditsOfTheOldWorldStayOutOfTheNext) {
    take_exit(bob, Exit::enter_another);
    // Ada's edit is now so slow to reach Bob that he is already in the other world when it comes.
    scenario.service.set_delay(bob.machine.network, 250);
    aim_and_click(ada, {24, 18});
    bob.wait_for(rm_world);
    scenario.run(500);
    expect_row(18, row_with(24, "1"));
    EXPECT_EQ(instances_of(bob.engine(), obj_block).size(), 0);
    EXPECT_EQ(row_stored(scenario, "away", 18), row_with(0, ""));
}

TEST_F(SharedWorld, EditsDuringTheLoadingScreenAreAppliedOnce) {
    furnish(ada, {22, 18}, "44");
    bob.say("/enter home");
    use(ada, ItemNumber::dirt, {25, 18});
    // The corner of the cell in pixels, at 32 to a cell: 22 * 32 = 704 and 18 * 32 = 576. This
    // removes the first of the two blocks furnished above.
    send_raw(ada, PeerMessage::remove_block, {"704", "576"});
    send_raw(ada, PeerMessage::row, {0, "q"});
    ASSERT_EQ(bob.room(), rm_loading);
    // Nothing may be built yet; the edits wait until the world stands.
    EXPECT_EQ(instances_of(bob.engine(), obj_block).size(), 0);
    bob.wait_for(rm_world);
    EXPECT_EQ(row_seen(bob, 18), row_with(23, "401"));
    EXPECT_EQ(row_seen(bob, 0), row_with(0, "q"));
    // The second furnished block, the dirt and the one in row 0. An edit applied both from the
    // stored rows and from its message would make more.
    EXPECT_EQ(instances_of(bob.engine(), obj_block).size(), 3);
}

TEST_F(SharedWorld, APlayerInAPromptUndoesNothingAfterwards) {
    place(ada, ItemNumber::lock, {22, 18});
    // Runs Ada and the service but not Bob, whose game stands still as it does in a prompt, while
    // messages for him pile up. The item's number must be a single digit, since it is chosen by
    // that key.
    const auto without_bob = [&](ItemNumber item) {
        ada.machine.system.tap(key_of(static_cast<char>('0' + number_of(item))));
        for (int frame = 0; frame < 40; ++frame) {
            // By now the key tapped above has been taken, so the click uses the new item.
            if (frame == 3) {
                aim_and_click(ada, {22, 18});
            }
            ada.frame();
            scenario.service.tick();
        }
    };
    without_bob(ItemNumber::fist);
    ASSERT_TRUE(scenario.stored("home", "owner").is_missing());
    without_bob(ItemNumber::lock);
    // Bob now gets the lock's removal and its return together, and must not act on the outdated
    // first half.
    scenario.run(100);
    EXPECT_EQ(scenario.stored("home", "owner"), Value("Ada"));
    EXPECT_EQ(row_stored(scenario, "home", 18), row_with(22, "2"));
    EXPECT_FALSE(bob.game().visits.access);
}

} // namespace
} // namespace tolvane
