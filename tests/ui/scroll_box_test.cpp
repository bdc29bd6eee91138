/*
 * Exercises a scroll box from the outside: its visible rows, wheel, dragging, scroll bar,
 * backdrop, nesting and refilling. The fixture loads one box and fills it with numbered rows 40
 * high, and the tests then set the scroll or play user input, run frames and read back the scroll,
 * the events and the recorded draw calls. Rows are drawn in coordinates of the box's own surface,
 * and that surface is drawn to the window. Most numbers follow from a view of 400 by 200 beside a
 * bar 10 wide.
 */
#include "ui/ui_fixture.h"

#include <cmath>

namespace tolvane {
namespace {

using testing::Contains;

/// A box from (200, 300) to (610, 500) with rows 40 high, named and labelled by their number.
struct ScrollBoxTest : UiTest {
    ScrollBoxTest() {
        load(
            "<scrollbox name[list] property[width=410, height=200, margin-left=200, margin-top=300] />",
            "row:{width:max; height:40;}");
        // A hundred rows make 4000 pixels of content, so the scroll runs from 0 to 4000 - 200 =
        // 3800.
        fill(100);
    }

    Element& list() { return the("list"); }

    // Replaces whatever the box held before, so a test can call it again with another count. The
    // frames let the new rows be laid out and drawn, and bring the scroll back within their reach.
    void fill(int rows) {
        std::string markup;
        for (int row = 0; row < rows; ++row) {
            const std::string number = std::to_string(row);
            markup +=
                "<canvas style[row] name[" + number + "]><label>" + number + "</label></canvas>";
        }
        wle_replace_children(ui, root, id("list"), markup);
        frames(2);
    }
};

TEST_F(ScrollBoxTest, AListOfAnyLengthShowsItsVisibleRowsAndTakesPresses) {
    fill(2000);
    // The view covers 79020 to 79220, which is rows 1975.5 to 1980.5, so six rows show and the
    // first and last are cut in half. Row 1976 starts at 79040, or 20 in the surface, and the
    // press 30 below the top of the box hits it.
    list().scrolling->scroll = 79'020;
    user.press({250, 330});
    frames();
    EXPECT_THAT(machine.canvas.texts(),
                ElementsAre("1975", "1976", "1977", "1978", "1979", "1980"));
    EXPECT_EQ(machine.canvas.find("1976")->area.top, 20);
    EXPECT_EQ(machine.canvas.find("1976")->target, list().scrolling->surface);
    EXPECT_EQ(drawn(DrawCall::Kind::surface).at(0).area, (Rect{200, 300, 600, 500}));
    EXPECT_THAT(events, ElementsAre("list mouse-hover", "list mouse-press", "1976 mouse-hover",
                                    "1976 mouse-press"));
    // In proportion the thumb would be 200 * 200 / 80000, half a pixel; 16 is its lower limit.
    EXPECT_EQ(list().scrolling->scrollbar_height, 16);
}

TEST_F(ScrollBoxTest, ChildrenOutOfOrderAreStillFound) {
    // Offsets are fractions of the room, 768 high, so these move row 90 from 3600 up to 0 and row
    // 1 from 40 down to 3040. The order of the children then no longer matches their positions.
    the("90").style.edit().y_offset = -3600.0 / 768;
    the("1").style.edit().y_offset = 3000.0 / 768;
    // A style edit alone does not cause a layout, so the root has to be flagged.
    ui.elements[root].content_changed = true;
    frames(2);
    // The texts come in the order of the children, not from top to bottom. Row 5 begins at 200,
    // right on the lower edge of the view, and still counts as visible.
    EXPECT_THAT(machine.canvas.texts(), ElementsAre("0", "2", "3", "4", "5", "90"));
    list().scrolling->scroll = 3010;
    frames();
    EXPECT_THAT(machine.canvas.texts(), Contains("1"));
}

TEST_F(ScrollBoxTest, TheWheelCoastsUntilItIsSpentOrMeetsAnEnd) {
    // A step gives a momentum of 24, which loses a tenth each frame: 24 + 21.6 + 19.44 and so on
    // approaches 240, and after 74 frames it is below 0.01 with 239.9 covered. Starting at 100,
    // five frames cover 98.3 and the sixth meets the end. The last case has its pointer outside
    // the box.
    const struct {
        Point pointer;
        int steps;
        double from, to;
        int frames;
    } cases[] = {
        {{300, 400}, 1, 500, 260.1, 74}, {{300, 400}, -1, 500, 739.9, 74},
        {{300, 400}, 1, 100, 0, 6},      {{300, 400}, -1, 3790, 3800, 1},
        {{100, 400}, 1, 500, 500, 0},
    };
    for (const auto& expected : cases) {
        list().scrolling->scroll = expected.from;
        user.move_pointer(expected.pointer);
        user.turn_wheel(expected.steps);
        // This frame only takes in the wheel; the movement begins with the next, so it is not
        // counted.
        frames();
        int coasted = 0;
        for (; std::abs(list().scrolling->momentum) > 0.01; ++coasted) {
            frames();
        }
        EXPECT_NEAR(list().scrolling->scroll, expected.to, 0.01);
        EXPECT_EQ(coasted, expected.frames);
    }
}

TEST_F(ScrollBoxTest, TheContentFollowsADragAndThenCoastsWhileItsRowsStandStill) {
    user.press({300, 450});
    // Four pixels still count as a press, which goes to row 3 under the pointer. The fifth starts
    // the drag, and the distance is measured from the press, so the scroll jumps straight to 5.
    user.move_pointer({300, 446});
    frames(4);
    EXPECT_EQ(list().scrolling->scroll, 0);
    EXPECT_THAT(take_events(), Contains("3 mouse-press"));

    user.move_pointer({300, 445});
    frames(2);
    EXPECT_EQ(list().scrolling->scroll, 5);
    user.release({300, 345});
    frames();
    EXPECT_EQ(list().scrolling->scroll, 105);
    frames(2);
    // The content keeps the speed of the last frame's drag, 100, and then loses a tenth of it each
    // frame.
    EXPECT_EQ(list().scrolling->scroll, 105 + 100 + 90);
    EXPECT_THAT(events, ElementsAre("list !mouse-press"));
}

TEST_F(ScrollBoxTest, AButtonHeldFromOutsideDragsFromWhereItComesIn) {
    list().scrolling->scroll = 1000;
    user.press({300, 298});
    frames();
    user.move_pointer({300, 310});
    frames(3);
    // The 12 is 310 - 298: the drag counts from the pointer's last place outside, not from the top
    // edge at 300.
    EXPECT_EQ(list().scrolling->scroll, 1000 - 12);
}

TEST_F(ScrollBoxTest, ATweenUndoesNoScrollingButMayEndInItsOwn) {
    wle_tween(ui, id("list"));
    user.move_pointer({300, 400});
    user.turn_wheel(-1);
    frames(100);
    // This is the full run of one wheel step, so the tween did not pull the scroll back to where
    // it began.
    EXPECT_NEAR(list().scrolling->scroll, 239.9, 0.01);

    wle_set(ui, wle_tween(ui, id("list")), "scroll", 0);
    frames(40);
    EXPECT_EQ(list().scrolling->scroll, 0);
}

TEST_F(ScrollBoxTest, TheBackdropRunsTheWholeLengthOfTheContent) {
    list().style.edit().background_alpha = 1;
    list().style.edit().background_1 = black;
    list().style.edit().background_4 = rgb(200, 0, 0);
    list().style.edit().border_size = 1;
    // The left side fades from black to a red of 200 over the 4000 pixels of content, so the top
    // of the view shows 200 * 2000 / 4000 = 100 halfway and 190 at the end. Midway just the two
    // side borders are in view; at either end a third joins them.
    const struct {
        double scroll;
        Color top_left;
        int edges;
    } cases[] = {{0, black, 3}, {2000, rgb(100, 0, 0), 2}, {3800, rgb(190, 0, 0), 3}};
    for (const auto& [scroll, top_left, edges] : cases) {
        list().scrolling->scroll = scroll;
        frames();
        auto painted = drawn(DrawCall::Kind::rectangle);
        // Keeps what is painted on the surface and within the view; the bar's rectangles go
        // straight to the window.
        std::erase_if(painted, [](const DrawCall& call) {
            return call.target == SurfaceId::none || !call.area.overlaps({0, 0, 400, 200});
        });
        EXPECT_EQ(painted.at(0).color, top_left) << scroll;
        EXPECT_EQ(std::ssize(painted), 1 + edges) << scroll;
    }
}

TEST_F(ScrollBoxTest, ABoxInsideAnotherScrollsAndTakesPressesInItsOwnCoordinates) {
    wle_replace_children(ui, root, id("list"),
                         "<canvas property[height=2000]></canvas>"
                         "<scrollbox name[inner] property[width=300, height=200]>"
                         "<canvas property[height=3000]></canvas>"
                         "<label name[deep] style[row]>deep</label></scrollbox>");
    frames(2);
    // Both boxes are scrolled to their ends: 2200 - 200 for the outer and 3040 - 200 for the
    // inner. The label then lies 160 below the top of both, at 460 to 500 in the window, where the
    // press lands.
    list().scrolling->scroll = 2000;
    the("inner").scrolling->scroll = 2840;
    user.press({250, 470});
    frames();
    ASSERT_THAT(events, Contains("deep mouse-press"));
    EXPECT_EQ(machine.canvas.find("deep")->target, the("inner").scrolling->surface);
    // The inner surface is drawn onto the outer one before that goes to the window.
    EXPECT_EQ(drawn(DrawCall::Kind::surface).at(0).target, list().scrolling->surface);
}

TEST_F(ScrollBoxTest, AnyButtonDragsTheBar) {
    fill(20);
    // The 20 rows are 800 long, so the thumb is 200 * 200 / 800.
    ASSERT_EQ(list().scrolling->scrollbar_height, 50);
    user.press({605, 400}, Button::right);
    frames(2);
    // Centring the thumb on the press puts its top 75 into the 150 pixels it can travel, which is
    // half of the scroll range of 600. The scroll covers half of the remaining way to 300 each
    // frame: 150, then 225.
    EXPECT_EQ(list().scrolling->scroll, 150);
    frames();
    EXPECT_EQ(list().scrolling->scroll, 225);
    const auto bar = drawn(DrawCall::Kind::rectangle);
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0].area, (Rect{600, 300, 610, 500}));
    // The thumb's top is 300 + 150 * 225 / 600.
    EXPECT_EQ(bar[1].area, (Rect{600, 356.25, 610, 406.25}));
    EXPECT_EQ(bar[1].alpha, 0.2);
    user.release({605, 400}, Button::right);
    frames();
    EXPECT_FALSE(list().scrolling->drag_scroll);

    fill(5);
    // The content is exactly as long as the view, so the thumb has no travel and the scroll no
    // range.
    user.press({605, 400});
    frames(3);
    EXPECT_EQ(list().scrolling->scroll, 0) << "a thumb that fills its track has nowhere to go";
}

TEST_F(ScrollBoxTest, RefillingKeepsTheScrollAsFarAsTheRowsReach) {
    list().scrolling->scroll = 1000;
    fill(90);
    EXPECT_EQ(list().scrolling->scroll, 1000);
    fill(10);
    // Ten rows are 400 long, which leaves 200 to scroll.
    EXPECT_EQ(list().scrolling->scroll, 200);
    fill(2);
    EXPECT_EQ(list().scrolling->scroll, 0);
    EXPECT_EQ(list().scrolling->scrollbar_height, 200);
    EXPECT_EQ(drawn(DrawCall::Kind::rectangle).size(), 1u) << "the track, but no thumb";
    fill(0);
    // An empty box gives up its surface and draws nothing, not even a track.
    EXPECT_THAT(machine.canvas.surfaces, IsEmpty());
    EXPECT_THAT(machine.canvas.calls, IsEmpty());
    engine.options.debug_mode = true;
    frames();
    EXPECT_EQ(drawn(DrawCall::Kind::line).size(), 2u);
}

TEST_F(ScrollBoxTest, ALostSurfaceIsMadeAnew) {
    machine.canvas.lose_surfaces();
    frames();
    EXPECT_EQ(machine.canvas.surfaces.size(), 1u);
    EXPECT_EQ(drawn(DrawCall::Kind::surface).size(), 1u);
}

TEST_F(ScrollBoxTest, RefillingInsideARowDropsTheRowsCacheToo) {
    wle_replace_children(
        ui, root, id("list"),
        "<canvas style[row]><canvas name[cell]><label>a</label></canvas></canvas>");
    // The row must have been drawn once before the change, or there would be no cached state to
    // drop.
    frames(2);
    wle_replace_children(ui, root, id("cell"), "<label>b</label><label>c</label>");
    frames(2);
    EXPECT_THAT(machine.canvas.texts(), ElementsAre("b", "c"));
}

} // namespace
} // namespace tolvane
