/*
 * Places, breaks and uses blocks through real clicks, then compares three views of a row: what the
 * player sees, what another player sees and what the service has stored. Rows are written as one
 * character per column, with `0` for an empty cell, and `furnish` lays out such a row before the
 * act under test. A change needs time to reach the service and the other player, and a break
 * blocks building for a while, so the waits between steps matter.
 */
#include "builder.h"
#include "game/chat/chat_box.h"
#include "game/profile.h"
#include "game/world/blocks.h"
#include "game/world/world_section.h"

namespace tolvane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// In frames; the half second of the test below at 60 frames a second.
constexpr int cooldown = 30;

TEST_F(SharedWorld, APlacedBlockIsPaidSharedAndStored) {
    select(ada, ItemNumber::stone);
    aim_and_click(ada, {22, 18});
    // One frame is enough to pay for the block but not for the service's answer, so the cell is
    // still empty.
    scenario.run();
    EXPECT_EQ(owned(ada, ItemNumber::stone), 49);
    EXPECT_FALSE(block_at(ada.game(), {22, 18})) << "it waits for the service";

    scenario.settle();
    EXPECT_EQ(row_seen(ada, 18), row_with(22, "3"));
    EXPECT_EQ(row_seen(bob, 18), row_with(22, "3"));
    // A row is stored under its height in pixels: row 18 gives 18 * 32 = 576.
    EXPECT_EQ(scenario.stored("home", "576"), Value(row_with(22, "3")));
    EXPECT_EQ(profile_number(ada.game(), profile::blocks_placed), 1);
    EXPECT_THAT(ada.machine.system.debug_lines,
                Contains("P2P sent: Create block '24'at X: 704, Y: 576"));

    use(bob, ItemNumber::fist, {22, 18});
    EXPECT_EQ(row_seen(ada, 18), row_with(0, ""));
    // Once its last block is gone the row is removed from the store, not kept as a line of zeros.
    EXPECT_TRUE(scenario.stored("home", "576").is_missing());
    EXPECT_EQ(profile_number(bob.game(), profile::blocks_broken), 1);
}

TEST_F(InWorld, PressesThatBuildNothingCostNothingAndSayNothing) {
    furnish(ada, {22, 18}, "33");
    ada.clear_chat();
    // Each press fails for its own reason: the cell is taken, there is nothing to break, stone has
    // no use for a wrench, and Ada has no gold.
    use(ada, ItemNumber::dirt, {22, 18});
    use(ada, ItemNumber::fist, {25, 18});
    use(ada, ItemNumber::wrench, {22, 18});
    use(ada, ItemNumber::gold, {25, 18});

    select(ada, ItemNumber::dirt);
    // The cell is free and she has dirt, so the held key alone prevents the placing.
    ada.machine.system.key_down(Key::shift);
    aim_and_click(ada, {26, 18});
    scenario.settle();
    ada.machine.system.key_up(Key::shift);
    ada.click_at({704, 720});

    EXPECT_EQ(row_stored(scenario, "home", 18), row_with(22, "33"));
    EXPECT_EQ(owned(ada, ItemNumber::dirt), 100);
    EXPECT_THAT(ada.chat(), IsEmpty());
}

TEST_F(InWorld, ABreakStopsAllBuildingForHalfASecond) {
    furnish(ada, {22, 18}, "33");
    use(ada, ItemNumber::fist, {22, 18});
    use(ada, ItemNumber::dirt, {25, 18});
    // The placer's picture tells the state: 0 while building is blocked, 1 when it is free again.
    EXPECT_EQ(ada.machine.canvas.find("spr_place")->frame, 0);
    EXPECT_EQ(row_seen(ada, 18), row_with(23, "3"));

    // The two uses above have already spent the rest of the 30 frames. Afterwards the same press
    // works, and columns 23 to 25 read `301`.
    scenario.run(cooldown - 17);
    EXPECT_EQ(ada.machine.canvas.find("spr_place")->frame, 1);
    use(ada, ItemNumber::dirt, {25, 18});
    EXPECT_EQ(row_seen(ada, 18), row_with(23, "301"));
}

TEST_F(InWorld, APressChangesTheCellThatThePlacerShows) {
    select(ada, ItemNumber::dirt);
    const std::pair<Point, Cell> cases[] = {
        {{700, 604}, {22, 19}}, // The pointer is still in the row above.
        {{1405, 701}, {43, 21}},
        {{1, 1}, {0, 0}},
    };
    for (const auto& [pointer, cell] : cases) {
        avatar_of(ada).noclip = true;
        stand(ada, pointer - Point{16, 64});
        scenario.run();
        ada.click_at(pointer);
        scenario.settle();
        EXPECT_EQ(row_stored(scenario, "home", cell.row), row_with(cell.column, "1"));
    }
}

TEST_F(InWorld, BreakingPaysGemsOrGivesTheBlockBack) {
    furnish(ada, {18, 18}, "1q8t");
    for (int column = 18; column < 22; ++column) {
        use(ada, ItemNumber::fist, {column, 18});
        // Without the wait, the next break would fall into the cooldown of this one.
        scenario.run(cooldown);
    }
    EXPECT_THAT(profile_number(ada.game(), profile::gems),
                testing::AllOf(testing::Gt(0), testing::Lt(5)));
    // Unchanged, so broken dirt does not come back, whereas the gold and the door each return as
    // one item.
    EXPECT_EQ(owned(ada, ItemNumber::dirt), 100);
    EXPECT_EQ(owned(ada, ItemNumber::gold), 1);
    EXPECT_EQ(owned(ada, ItemNumber::access_door), 1);
    EXPECT_EQ(owned(ada, ItemNumber::sofa), 0);
}

TEST_F(InWorld, SomeColumnsTurnIntoSofas) {
    int lines = 0;
    for (int i = 0; i < 40; ++i) {
        ada.clear_chat();
        place(ada, ItemNumber::column, {22, 18});
        use(ada, ItemNumber::fist, {22, 18});
        lines += ada.last_line().text ==
                 "You broke Column and it turned into Sofa, you got 1 piece Sofa!";
        scenario.run(cooldown);
    }
    EXPECT_EQ(owned(ada, ItemNumber::sofa), lines);
    // Chance decides each break, so 1 to 15 sofas out of 40 are accepted around the expected 8.
    EXPECT_NEAR(lines, 8, 7);
}

TEST_F(InWorld, PicturesFollowTheNeighbours) {
    furnish(ada, {0, 1}, "r03030600");
    furnish(ada, {0, 2}, "r0117710r0ttt0t");
    furnish(ada, {0, 3}, "r");
    const auto frames = [&](int row) {
        std::string text;
        for (int column = 0; column < 15; ++column) {
            const Instance* block = block_at(ada.game(), {column, row});
            // One digit for a block's picture and a dot for an empty cell keep the text in step
            // with the columns.
            text += block ? number_to_text(block->image_index) : ".";
        }
        return text;
    };
    EXPECT_EQ(frames(1), "0.0.0.0........");
    // `r` joins up and down: 0 on top, 3 between, 1 at the bottom, 2 alone. `t` joins sideways: 1,
    // 2, 3, or 0 alone. `1` shows 0 under a `3` but 1 under a `6` or in the open, and `7` shows 1
    // under a `3`, otherwise 0.
    EXPECT_EQ(frames(2), "3.01101.2.123.0");
    EXPECT_EQ(frames(3), "1..............");
}

TEST_F(SharedWorld, ASignIsWrittenWithTheWrenchAndReadByTouch) {
    const Cell cell{25, floor_row};
    place(ada, ItemNumber::sign, cell);
    ScriptedDialogs& dialogs = ada.machine.dialogs;
    // The second answer is a cancel: that prompt has to offer the old text and leave it as it is.
    dialogs.prompt_answers = {"Welcome", std::nullopt};
    use(ada, ItemNumber::wrench, cell);
    use(ada, ItemNumber::wrench, cell);
    EXPECT_EQ(dialogs.prompts.back().caption, "Edit sign text");
    EXPECT_EQ(dialogs.prompts.back().text, "Welcome");
    EXPECT_EQ(scenario.stored("home", "sign_x800y672"), Value("Welcome"));

    stand(bob, cell.corner());
    scenario.run(120);
    EXPECT_THAT(bob.chat(), ElementsAre("Sign: Welcome"));
    // The sign speaks at the first touch and then every 120 frames, so this one frame brings the
    // second line.
    scenario.run();
    EXPECT_THAT(bob.chat(), ElementsAre("Sign: Welcome", "Sign: Welcome"));

    stand(bob, Cell{30, floor_row}.corner());
    use(ada, ItemNumber::fist, cell);
    EXPECT_TRUE(scenario.stored("home", "sign_x800y672").is_missing());
}

TEST_F(InWorld, ASignTakesNoTextLongerThanTheChatBoxShows) {
    const Cell cell{25, floor_row};
    place(ada, ItemNumber::sign, cell);
    ScriptedDialogs& dialogs = ada.machine.dialogs;
    const std::string text(300, 'o');
    dialogs.prompts.clear();
    dialogs.prompt_answers = {text};
    use(ada, ItemNumber::wrench, cell);
    // The overlong answer is cut without asking again.
    ASSERT_EQ(dialogs.prompts.size(), 1);
    const Value stored = scenario.stored("home", "sign_x800y672");
    ASSERT_TRUE(stored.is_text());
    const std::string kept(stored.text());
    EXPECT_GT(kept.size(), 100);
    EXPECT_TRUE(text.starts_with(kept));
    EXPECT_EQ(chat_excess(ada.game(), {"Sign", kept}), 0);
    // One more letter would not fit, so what was kept is the longest beginning that does.
    EXPECT_GT(chat_excess(ada.game(), {"Sign", kept + "o"}), 0);
}

TEST_F(InWorld, ASignTooLongAlreadyIsOfferedUntilItIsShortEnough) {
    const Cell cell{25, floor_row};
    place(ada, ItemNumber::sign, cell);
    const std::string text(300, 'o');
    store_sign(ada.game(), "home", cell, text); // As a client without the limit may.
    scenario.settle();
    ScriptedDialogs& dialogs = ada.machine.dialogs;
    dialogs.prompts.clear();
    // The first answer is longer still and is turned down. The next prompt shows the stored 300
    // letters with the same excess, not the 301 typed, and the 120 are then accepted.
    dialogs.prompt_answers = {text + "o", text.substr(0, 120)};
    use(ada, ItemNumber::wrench, cell);
    ASSERT_EQ(dialogs.prompts.size(), 2);
    const std::string excess = std::to_string(chat_excess(ada.game(), {"Sign", text}));
    for (const ScriptedDialogs::Prompt& prompt : dialogs.prompts) {
        EXPECT_EQ(prompt.caption,
                  "Edit sign text\nToo long for the chat box by " + excess + " characters");
        EXPECT_EQ(prompt.text, text) << "typing adds nothing to it";
    }
    EXPECT_EQ(scenario.stored("home", "sign_x800y672"), Value(text.substr(0, 120)));

    store_sign(ada.game(), "home", cell, text);
    scenario.settle();
    dialogs.prompts.clear();
    dialogs.prompt_answers = {std::nullopt};
    use(ada, ItemNumber::wrench, cell);
    EXPECT_EQ(dialogs.prompts.size(), 1);
    EXPECT_EQ(scenario.stored("home", "sign_x800y672"), Value(text)) << "cancelled";
}

TEST_F(SharedWorld, AnAccessDoorLetsOnlyThoseWithAccessThrough) {
    place(ada, ItemNumber::access_door, {25, floor_row});
    // The lock makes the world Ada's, which leaves Bob without access.
    place(ada, ItemNumber::lock, {22, 18});
    ada.machine.system.key_down(key_of('D'));
    bob.machine.system.key_down(key_of('A'));
    scenario.run(60);
    // Sixty frames at 4 pixels take her past the door at 800 without a stop, while Bob is held at
    // its right edge, 26 * 32 = 832.
    EXPECT_EQ(body_of(ada).x, 640 + 240);
    EXPECT_EQ(body_of(bob).x + avatar_mask.left, 26 * cell_size);
    EXPECT_EQ(row_seen(ada, floor_row), row_with(25, "8"));
}

TEST_F(SharedWorld, SpikesKillAllButAFlyingAvatar) {
    // The `5` in column 5 is where the dead return and the `7` in column 14 is the spike, in the
    // cell where Bob hovers.
    furnish(ada, {5, floor_row}, "5000000007");
    avatar_of(bob).noclip = true;
    stand(bob, Cell{14, floor_row}.corner());
    ada.machine.system.key_down(key_of('A'));
    // Walking cannot bring her here, as the spike at 448 comes first, so an `x` below 400 means
    // that she has respawned.
    scenario.run_until("a death", [&] { return body_of(ada).x < 400; });
    EXPECT_EQ(body_of(ada).position(), (Cell{5, floor_row}.corner()));
    scenario.settle();
    EXPECT_THAT(bob.chat(), ElementsAre("Ada died!"));
}

TEST_F(SharedWorld, TheCreationKeysNeedAccessAndStayLocalUntilTheRowIsSaved) {
    place(ada, ItemNumber::lock, {22, 18});
    for (Actor* actor : {&ada, &bob}) {
        actor->machine.system.move_pointer(actor->on_screen(Cell{25, 17}.corner()));
        actor->tap(Key::f2);
    }
    scenario.run(100);
    EXPECT_EQ(row_seen(ada, 17), row_with(25, "t"));
    // Even after 100 frames Bob sees neither Ada's block nor one of his own.
    EXPECT_EQ(row_seen(bob, 17), row_with(0, ""));

    // The wrench changes nothing in its empty cell, but the click makes Ada's game save row 17,
    // and the block from the key goes along.
    use(ada, ItemNumber::wrench, {20, 17});
    EXPECT_EQ(row_stored(scenario, "home", 17), row_with(0, ""));
    scenario.settle();
    EXPECT_EQ(row_stored(scenario, "home", 17), row_with(25, "t"));
}

} // namespace
} // namespace tolvane
