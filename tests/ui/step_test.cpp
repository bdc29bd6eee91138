/*
 * Checks the per-frame step that turns pointer input into events, tweens and animations. The
 * fixture nests a label with hover styles, and a spinner, inside a canvas, so one point can lie
 * over both parent and child. The tests run frames and compare the event list, where names
 * starting with an exclamation mark report that a state has ended. Events pile up until
 * take_events() is called, so each test clears them where it needs a fresh start.
 */
#include "support/allocations.h"
#include "ui/ui_fixture.h"

namespace tolvane {
namespace {

struct StepTest : UiTest {
    StepTest() {
        load("<canvas name[outer] property[width=200, height=200]>"
             "<label name[inner] property[width=100, height=100] hover[lit] unhover[dim] />"
             "<label property[element-type=5]></label></canvas>",
             "lit:{alpha:0.9; tween-speed:0;} dim:{alpha:0.1;}");
    }
};

TEST_F(StepTest, EveryElementUnderThePointerGetsItsEventsOutermostFirst) {
    // The label ends at 100, and that edge still belongs to it; releasing at 101 leaves the label
    // but not the canvas.
    user.press({100, 100});
    frames();
    EXPECT_THAT(take_events(), ElementsAre("outer mouse-hover", "outer mouse-press",
                                           "inner mouse-hover", "inner mouse-press"));
    frames();
    // With a tween-speed of 0 the hover style is reached at once, and the end of the tween is
    // reported a frame later.
    EXPECT_THAT(take_events(), ElementsAre("inner !tween"));
    EXPECT_EQ(the("inner").style->alpha, 0.9);

    user.release({101, 100});
    frames();
    EXPECT_THAT(take_events(), ElementsAre("outer !mouse-press", "inner !mouse-hover"));
    EXPECT_EQ(the("inner").last_perform, Slot::on_unhover);
}

TEST_F(StepTest, DisabledElementsAndTheFilterDropEvents) {
    the("inner").style.edit().disable_events = true;
    wle_register_handler(ui, engine.scripts.add({"filter", [&](std::span<const Value> arguments) {
                                                     // The filter gets the element's number and the
                                                     // event's name, and returning false drops the event.
                                                     // Here it drops the hover of "outer" and lets its
                                                     // press through.
                                                     return Value(arguments[0] !=
                                                                      number_of(id("outer")) ||
                                                                  arguments[1] != "mouse-hover");
                                                 }}));
    user.press({50, 50});
    frames(3);
    EXPECT_THAT(events, ElementsAre("outer mouse-press"));
    // Disabling events silences the reports but not the hover style.
    EXPECT_EQ(the("inner").style->alpha, 0.9);
}

TEST_F(StepTest, AWalkEndsWhenTheFilterReplacesWhatLiesAhead) {
    wle_replace_children(ui, root, id("outer"), "<textbox property[width=9, height=9]></textbox>");
    frames();
    const auto empty_on_press = [&](std::span<const Value> arguments) {
        if (arguments[1] == "mouse-press") {
            // Runs while "outer" is being stepped and destroys the text box that would be next.
            // Had the walk gone on, the press would have given that box the focus.
            wle_replace_children(ui, root, id("outer"), "");
        }
        return Value(true);
    };
    wle_register_handler(ui, engine.scripts.add({"filter", empty_on_press}));
    user.press({5, 5});
    frames();
    EXPECT_EQ(ui.input.focus_item, ElementId::none) << "a destroyed text box was stepped";
}

TEST_F(StepTest, ASubtreeOutsideTheRoomStandsStill) {
    const Element& spinner = ui.elements[the("outer").children[1]];
    user.move_pointer({50, 50});
    window = picture_area.moved({0, 768});
    // This frame still steps with the areas from before the move, so the label gets its hover and
    // starts its tween. Those events are then thrown away.
    frames();
    take_events();
    frames(10);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(the("inner").tween);
    EXPECT_TRUE(the("inner").mouse_hover);
    // The spinner advanced by 5 before it went out of sight and has stood still since.
    EXPECT_EQ(spinner.animation, 5);

    window = picture_area;
    frames(3);
    EXPECT_FALSE(the("inner").tween);
    EXPECT_EQ(spinner.animation, 15);
}

TEST_F(StepTest, AnIdleWindowAllocatesNothing) {
    // Longer than a string can hold in place, so copying it during a frame would show up as an
    // allocation.
    const std::string text = "a text too long to fit inside a string";
    load("<textbox name[secret] property[password=true, width=max]>" + text +
         "</textbox>"
         "<label property[text-wrapping=true, drop-shadow=2, border-size=1]>#" +
         text +
         "</label>"
         "<scrollbox property[width=max, height=300, border-size=1]>" +
         repeated("<multielement property[height=min]><label>" + text + "</label></multielement>",
                  50) +
         "</scrollbox>");
    wle_textbox_select_all(ui, id("secret"));
    // Recording the draw calls would itself allocate.
    machine.canvas.recording = false;
    user.move_pointer({50, 300});
    // Lets the buffers grow to their final size before the count begins.
    frames(3);
    const std::size_t before = allocation_count();
    frames(60);
    EXPECT_EQ(allocation_count(), before);
}

} // namespace
} // namespace tolvane
