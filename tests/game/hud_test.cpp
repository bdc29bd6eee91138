/*
 * Checks the inventory, touch keys, panels and zoom that lie over a world, and what a frame costs.
 * Tests click at points of the picture, let a few frames pass, and then look at the chosen item,
 * the drawn calls or the stock of blocks. The stock tells whether a press on a panel also reached
 * the world behind it.
 */
#include "builder.h"
#include "game/profile.h"
#include "game/world/hud.h"
#include "game/world/placer.h"
#include "support/allocations.h"

namespace tolvane {
namespace {

struct HudTest : InWorld {
    void touch(Point in_picture) {
        ada.machine.system.click(in_picture);
        scenario.run(2);
    }

    void hold_key(Key key, int frames) {
        ada.machine.system.key_down(key);
        scenario.run(frames);
        ada.machine.system.key_up(key);
        scenario.run();
    }

    // Bound once, to the world that the fixture entered. Tests that enter a world again use the
    // plain fixtures instead.
    const Hud& hud = instance_first(ada.engine(), obj_gui)->fields<Hud>();
    const View& view = ada.engine().views[0];
};

TEST_F(HudTest, TouchesTurnPagesAndChooseItems) {
    const Point page_left{416, 700};
    const Point page_right{992, 700};
    const Point slot_3{640, 690};
    // On the first page this must do nothing. The next touch then leads to page 1, and the two
    // further down to page 3, counted from 0.
    touch(page_left);
    touch(page_right);
    touch(slot_3);
    EXPECT_EQ(placer_item(ada.game()), ItemNumber::access_door);
    EXPECT_TRUE(ada.machine.canvas.find("spr_slot_selected")->area.contains(slot_3));
    scenario.run(28);
    EXPECT_TRUE(ada.sees("Selected Access Door, tier 2"));
    scenario.run();
    EXPECT_FALSE(ada.sees("Selected Access Door, tier 2"));

    touch(page_right);
    touch(page_right);
    // That slot is empty on the last page, so the choice stays as it was, and its mark is not
    // drawn because its item is on another page.
    ada.tap(key_of('5'));
    EXPECT_EQ(hud.page, 3);
    EXPECT_EQ(placer_item(ada.game()), ItemNumber::access_door);
    EXPECT_FALSE(ada.sees("spr_slot_selected"));

    ada.machine.system.key_down(key_of('4'));
    ada.tap(key_of('2'));
    EXPECT_EQ(placer_item(ada.game()), ItemNumber::ice);
}

TEST_F(HudTest, TouchKeysMoveAndLeaveWithoutBuilding) {
    select(ada, ItemNumber::dirt);
    touch({280, 620});
    // The avatar stood at column 20, or 20 * 32 = 640, and the touch key has moved it by 4.
    EXPECT_EQ(body_of(ada).x, 644);
    EXPECT_EQ(ada.engine().input.virtual_keys.size(), 17);
    touch({1340, 140});
    ada.wait_for(rm_worlds);
    // Dirt was selected throughout, so a touch that also went through to the world could have cost
    // a block.
    EXPECT_EQ(owned(ada, ItemNumber::dirt), 100);
}

TEST_F(HudTest, APressOnTheInventorysPanelBuildsNothingBehindIt) {
    furnish(ada, {20, 6}, "3");
    stand(ada, Cell{20, 5}.corner());
    select(ada, ItemNumber::dirt);
    scenario.run(60);
    touch({640, 740});
    EXPECT_EQ(owned(ada, ItemNumber::dirt), 100);
    // At the same height but past the panel's edge. That this press does build proves that the
    // first was stopped by the panel and not by distance.
    touch({1056, 740});
    EXPECT_EQ(owned(ada, ItemNumber::dirt), 99) << "beside the panel the world shows";
}

TEST_F(HudTest, APressOnTheChatBoxOrACounterBreaksNothingBehindIt) {
    const auto cell_under = [&](const Rect& panel) {
        for (int row = 0; row < world_rows; ++row) {
            for (int column = 0; column < world_columns; ++column) {
                // The panel is shrunk by 4 on each side, so that the point clicked is not on its
                // very edge.
                if (panel.grown(-4).contains(ada.on_screen(Cell{column, row}.centre()))) {
                    return Cell{column, row};
                }
            }
        }
        // Fails loudly, since without a cell the test would prove nothing.
        throw std::runtime_error("no cell under the panel");
    };
    select(ada, ItemNumber::fist);
    for (const Rect& panel : {chat_box_area, Rect::sized(16, 192, 192, 64)}) {
        const Cell cell = cell_under(panel);
        furnish(ada, cell, "3");
        touch(ada.on_screen(cell.centre()));
        scenario.run(40);
        EXPECT_EQ(row_seen(ada, cell.row)[cell.column], '3');
        EXPECT_FALSE(instance_first(ada.engine(), obj_place)->visible);
    }
    EXPECT_EQ(profile_number(ada.game(), profile::blocks_broken), 0);
}

TEST_F(InWorld, TheAvatarAppearsAtTheFirstDoorsAfterTenFrames) {
    // Doors in columns 3 and 6; the avatar has to take the first.
    furnish(ada, {3, floor_row}, "5005");
    ada.say("/enter home");
    scenario.run_until("the world", [&] { return ada.room() == rm_world; });
    ada.tap(key_of('3'));
    scenario.run(7);
    EXPECT_TRUE(ada.sees("Selected Dirt block, tier 1"));
    EXPECT_FALSE(ada.sees("spr_health"));
    scenario.run();
    EXPECT_TRUE(ada.sees("spr_health"));
    EXPECT_EQ(body_of(ada).position(), (Cell{3, floor_row}.corner()));
    // The item chosen before the avatar came is not kept: building starts with the fist.
    EXPECT_EQ(placer_item(ada.game()), ItemNumber::fist);
}

TEST_F(HudTest, EveryZoomIsUndistortedAndKeepsTheAvatarClearOfTheHud) {
    const Rect clear{208, 170, 1310, 570};
    avatar_of(ada).noclip = true;
    // With the tolerance, zooming out must end between 1200 and 1214.08 wide, and zooming in
    // between 305.92 and 320.
    for (const auto& [key, width] : {std::pair{Key::down, 1200 + 7.04}, {Key::up, 320 - 7.04}}) {
        hold_key(key, 100);
        EXPECT_NEAR(view.area.width(), width, 7.04);
        EXPECT_NEAR(view.port.width() / view.area.width(), view.port.height() / view.area.height(),
                    1e-9);
        for (const Point corner : {Point{-10, 672}, {1378, 672}, {-10, 0}, {1378, 0}}) {
            body_of(ada).move_to(corner);
            // Pushes against the world's upper or lower edge, where the view can follow no further
            // and the avatar comes closest to the HUD.
            hold_key(corner.y == 0 ? key_of('W') : key_of('S'), 60);
            const Rect body = avatar_mask.moved(body_of(ada).position());
            EXPECT_TRUE(clear.contains(ada.on_screen(body.corner())));
            // Two opposite corners inside the clear area put the whole body inside.
            EXPECT_TRUE(clear.contains(ada.on_screen({body.right, body.bottom})));
        }
    }
}

TEST_F(SharedWorld, ASteadyFrameOfAFullWorldAllocatesNothing) {
    for (int row = 0; row < floor_row; ++row) {
        furnish(ada, {0, row}, "13456rt89qweyu13456rt89qweyu13456rt89qweyu77");
    }
    ada.say("/enter home");
    ada.wait_for_avatar();
    stand(ada, Cell{20, floor_row}.corner());
    // Recorded draw calls would be stored, and that allocates.
    ada.machine.canvas.recording = false;
    ada.machine.system.key_down(key_of('D'));
    bob.machine.system.key_down(key_of('A'));
    // Lets buffers grow to their working size before anything is counted.
    scenario.run(30);

    std::size_t allocations = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // The test's own socket must not be what allocates.
        ada.machine.network.connections.back()->from_game.reserve(4096);
        // Only Ada's frame is measured; Bob's and the service's own allocations fall outside.
        const std::size_t before = allocation_count();
        ada.frame();
        allocations += allocation_count() - before;
        bob.frame();
        scenario.service.tick();
    }
    EXPECT_EQ(allocations, 0);
}

} // namespace
} // namespace tolvane
