/*
 * Runs tweens frame by frame on a headless window and checks the blended looks, the rectangles and
 * the frame on which each tween ends. Most tests load a panel with an open and an error state,
 * start one of them with wle_show or wle_perform, and advance with frames, which also logs the
 * events. The first frame of a tween still shows the starting look, so frame 31 of a 60-frame
 * tween is its exact middle. The easing functions are tested on plain numbers, without a window.
 */
#include "ui/easing.h"
#include "ui/ui_fixture.h"

#include <algorithm>

namespace tolvane {
namespace {

struct TweenTest : UiTest {
    /// A panel of 100 by 100 with these two states, and a label below it.
    void load_panel(const std::string& open, const std::string& error = "") {
        // Loading performs neither state, so a test has to start one itself. The second label lies
        // below the panel and shows whether the layout follows the panel's height while it blends.
        load(
            "<label name[panel] property[width=100, height=100] open[open] error[error]>old</label>"
            "<label name[below]>x</label>",
            "open:{" + open + "} error:{" + error + "}");
    }

    int frames_until_idle() {
        int count = 0;
        // The limit turns a tween that does not end into a wrong count instead of a hang. A panel
        // that is already idle gives 0.
        for (; the("panel").tween && count < 1000; ++count) {
            frames();
        }
        return count;
    }
};

TEST(Easing, TheTableFollowsTheCurve) {
    const EasingTable& table = easing_table();
    // Row i holds the curve's height at x = (i + 1) / 3000, on the Bezier curve from (0, 0) to
    // (1, 1) whose control points are (0.25, 0.1) and (0.25, 1), worked out apart from the table.
    const std::pair<int, double> rows[] = {{0, 0.000134},    {299, 0.094796},  {749, 0.408511},
                                           {1499, 0.802403}, {2249, 0.960459}, {2998, 0.99999994}};
    for (const auto& [index, height] : rows) {
        EXPECT_NEAR(table[index], height, 7e-7) << index;
    }
    EXPECT_EQ(table.back(), 1);
    EXPECT_TRUE(std::ranges::is_sorted(table));
}

TEST(Easing, EachTypeHasItsCurve) {
    EXPECT_EQ(eased_amount(TweenType::linear, 0.25), 0.25);
    // A quarter sine wave: sin(90° × 1/3) = sin 30° = 0.5.
    EXPECT_NEAR(eased_amount(TweenType::sin, 1.0 / 3), 0.5, 1e-9);
    // The index is 0.5 × 3000 = 1500. That row stands for x = 1501 / 3000, one step past the
    // middle.
    EXPECT_EQ(eased_amount(TweenType::ease, 0.5), easing_table()[1500]);
    // Both values fit a swing that shrinks as 5 × (1 - t): 5 × 0.95 = 4.75 to one side, then 5 ×
    // 0.85 = 4.25 to the other.
    EXPECT_NEAR(eased_amount(TweenType::shake, 0.05), 4.75, 1e-9);
    EXPECT_NEAR(eased_amount(TweenType::shake, 0.15), -4.25, 1e-9);
    // An amount above 1 carries on past the second colour, and each channel is clamped: red 10 -
    // 40 becomes 0, green is 100 + 40 = 140, blue 200 + 200 becomes 255.
    EXPECT_EQ(blend_colors(rgb(10, 100, 200), rgb(0, 110, 250), 4), rgb(0, 140, 255));
}

TEST_F(TweenTest, ATweenLastsItsSecondsAtAnyFrameRate) {
    // The count can be one more than seconds times rate: 0.5 seconds take 31 frames at 60 and 16
    // at 30, while 0.3 seconds take exactly 18. A zero or negative time still needs one frame to
    // apply the state and report the end.
    const struct {
        int frame_rate;
        std::string seconds;
        int frames;
    } cases[] = {{60, "1", 60},   {60, "0.3", 18}, {60, "0.5", 31},
                 {30, "0.5", 16}, {60, "0", 1},    {60, "-1", 1}};
    for (const auto& expected : cases) {
        engine.room_speed = expected.frame_rate;
        load_panel("alpha:0; tween-speed:" + expected.seconds + ";");
        wle_show(ui, root);
        EXPECT_EQ(frames_until_idle(), expected.frames) << expected.seconds;
        EXPECT_EQ(the("panel").style->alpha, 0);
        EXPECT_THAT(take_events(), ElementsAre("panel !tween"));
    }
}

TEST_F(TweenTest, LooksAndRectanglesBlendAndTheRestWaitsForTheEnd) {
    load_panel("tween-type:0; tween-speed:1; height:200; x-offset:0.5; alpha:0; color:$0000C8;"
               "border-color:9; text:'state'; select1:3;");
    wle_show(ui, root);
    const Element& panel = the("panel");
    EXPECT_EQ(panel.last_perform, Slot::on_open);
    EXPECT_EQ(the("below").last_perform, Slot::none);
    // Now 30 of 60 steps are done. The offset is half of 0.5 × 1408 = 704, the height is halfway
    // from 100 to 200, and colour 200 has reached 100. The border colour does not blend and keeps
    // its old value until the end.
    frames(31);
    EXPECT_NEAR(panel.x1, 352, 1e-6);
    EXPECT_NEAR(panel.y2, 150, 1e-6);
    EXPECT_NEAR(the("below").y1, 150, 1e-6);
    EXPECT_NEAR(panel.style->alpha, 0.5, 1e-6);
    EXPECT_EQ(panel.style->color, 100u);
    EXPECT_EQ(panel.style->border_color, 0u);

    wle_show(ui, root);
    EXPECT_EQ(frames_until_idle(), 29) << "the same state does not start again";
    EXPECT_EQ(panel.area(), (Rect{704, 0, 804, 200}));
    EXPECT_EQ(panel.style->border_color, 9u);
    // The state's text and select1 do not replace the element's own values, even when the tween is
    // over.
    EXPECT_EQ(panel.text, "old");
    EXPECT_EQ(panel.editing->select1, 1);
    EXPECT_EQ(ui.elements.released.size(), 2u);
}

TEST_F(TweenTest, ANewStateCutsTheRunningOneOffWhereItStands) {
    load_panel("tween-type:0; tween-speed:1; alpha:0;", "alpha:1;");
    wle_show(ui, root);
    frames(31);
    wle_perform(ui, id("panel"), Slot::on_error, false);
    // The new tween starts from the alpha of 0.5 that the old one had reached, so nothing jumps.
    // The tween that was cut off reports no end, which is why one event is expected below and not
    // two.
    frames();
    EXPECT_NEAR(the("panel").style->alpha, 0.5, 1e-6);
    frames_until_idle();
    EXPECT_THAT(events, ElementsAre("panel !tween"));
}

TEST_F(TweenTest, AShakeWaitsForRestAndEndsWhereItBegan) {
    load_panel("tween-speed:0.1;", "x-offset:0.005; tween-type:shake; tween-speed:1;");
    wle_show(ui, root);
    // The opening is still running, so this shake is dropped and not queued. A queued one would
    // add its 60 frames to the count below.
    wle_perform(ui, root, Slot::on_error, true);
    EXPECT_LT(frames_until_idle(), 10);
    for (int shake = 0; shake < 2; ++shake) {
        wle_perform(ui, root, Slot::on_error, true);
        // The fourth frame stands at 3 / 60 = 0.05, where the shake's amount is 4.75. The offset
        // is a share of the window's width, so the panel is 4.75 × 0.005 × 1408 = 33.44 pixels
        // off, and 60 - 4 = 56 frames remain.
        frames(4);
        EXPECT_NEAR(the("panel").x1, 4.75 * 0.005 * 1408, 1e-6);
        EXPECT_EQ(frames_until_idle(), 56);
        EXPECT_EQ(the("panel").x1, 0);
        EXPECT_EQ(the("panel").last_perform, Slot::on_open);
        EXPECT_EQ(the("panel").style->tween_type, number_of(TweenType::sin));
    }
}

TEST_F(TweenTest, ATextWrittenDuringATweenIsKeptAndMeasured) {
    load_panel("width:min;");
    wle_show(ui, root);
    frames(5);
    the("panel").text = "much longer";
    frames_until_idle();
    EXPECT_EQ(the("panel").text, "much longer");
    // The new text has 11 characters of 8 pixels, so the width is 88. A width measured from the
    // old text would be 24.
    EXPECT_EQ(the("panel").x2, 88);
}

TEST_F(TweenTest, AnUnknownTypeIsFatal) {
    load_panel("tween-type:7;");
    // A call without an element and one with an unknown slot start nothing, so the frame after
    // them raises no error.
    wle_perform(ui, ElementId::none, Slot::on_open, true);
    wle_perform(ui, root, Slot{500}, true);
    frames();
    // The type is looked up in the tick and not here, so the error comes out of the next frame.
    wle_show(ui, root);
    EXPECT_EQ(fatal_error_of([&] { frames(); }), "Unknown tween type 7");
}

TEST_F(TweenTest, OnlyTheWholeNumbersOfTheCurvesAreTypes) {
    // The message writes a fraction with two decimals, a whole number without any, and text as it
    // stands. A number such as 1.5 must not be rounded to a neighbouring curve.
    const std::pair<const char*, const char*> cases[] = {
        {"1.5", "1.50"}, {"3.5", "3.50"},  {"-0.25", "-0.25"}, {"-1", "-1"},
        {"4", "4"},      {"'abc'", "abc"}, {"'1.5'", "1.5"},   {"''", ""}};
    for (const auto& [type, written] : cases) {
        load_panel("alpha:0;", std::string("x-offset:0.1; tween-type:") + type + ";");
        wle_perform(ui, root, Slot::on_error, true);
        EXPECT_EQ(fatal_error_of([&] { frames(); }), std::string("Unknown tween type ") + written);
    }
}

TEST_F(TweenTest, ATypeWrittenAsTextIsKeptAsTextUnlessItSpellsACurve) {
    load_panel("tween-speed:0;", "x-offset:0.005; tween-type:'3'; tween-speed:1;");
    wle_show(ui, root);
    frames();
    wle_perform(ui, root, Slot::on_error, true);
    frames(4);
    EXPECT_NE(the("panel").x1, 0);
    frames_until_idle();
    EXPECT_EQ(the("panel").x1, 0) << "'3' shakes";
    EXPECT_EQ(the("panel").last_perform, Slot::on_open);

    const ElementId panel = id("panel");
    // Text that spells a curve's number reads back as that number. Other text is stored unchanged,
    // and it fails only in the first frame of a tween that uses it.
    wle_set(ui, panel, "tween-type", "2");
    EXPECT_EQ(wle_get(ui, panel, "tween-type"), 2);
    wle_set(ui, panel, "tween-type", "abc");
    EXPECT_EQ(wle_get(ui, panel, "tween-type"), "abc");
    wle_tween(ui, panel);
    EXPECT_EQ(fatal_error_of([&] { frames(); }), "Unknown tween type abc");
}

TEST_F(TweenTest, ATweenBringsBackNoDroppedCacheAndNoFreedSurface) {
    load("<scrollbox name[list] property[width=max, height=max]>" +
         repeated("<label>old</label>", 5) + "</scrollbox>");
    frames(2);
    const std::weak_ptr old_cache = ui.elements[root].child_cache;
    // Both tweens start before the children are replaced, so whatever they remember from their
    // start belongs to the old content. The expired pointer below shows that they do not keep the
    // old cache alive.
    wle_tween(ui, root);
    wle_tween(ui, id("list"));
    wle_replace_children(ui, root, id("list"), "<label name[row]>new</label>");
    EXPECT_TRUE(old_cache.expired());

    frames(30);
    // These are taken one frame before the check that the list's tween is over. An ending that
    // wrote back what was saved at the start would change one of them.
    const auto cache = ui.elements[root].child_cache;
    const SurfaceId surface = the("list").scrolling->surface;
    frames();
    ASSERT_FALSE(the("list").tween);
    EXPECT_EQ(ui.elements[root].child_cache, cache);
    EXPECT_EQ(the("list").scrolling->surface, surface);
    EXPECT_EQ(machine.canvas.surfaces.size(), 1u);
    EXPECT_THAT(machine.canvas.texts(), ElementsAre("new"));
}

} // namespace
} // namespace tolvane
