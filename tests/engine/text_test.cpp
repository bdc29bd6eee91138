/*
 * Checks that measuring and drawing a text agree on where its lines break. Each row is drawn and
 * measured with the same wrap width, on a canvas whose characters are 8 wide and 20 high, and a
 * second test places aligned and scaled lines.
 */
#include "engine_fixture.h"

namespace tolvane {
namespace {

using Text = EngineTest;

TEST_F(Text, BreaksAndWrapsAlikeWhenMeasuredAndDrawn) {
    struct Case {
        std::string text;
        double wrap_width;
        std::vector<std::string> drawn;
        double width;
        double height;
    };
    // A trailing break adds height but draws nothing: a## is three lines, 60 high, with one drawn.
    // Seven characters need 56, so one two fits at 56 and splits at 55. A word wider than the
    // limit stays whole, and a negative limit breaks at each space.
    const Case cases[] = {
        {"", no_wrap, {}, 0, 0},
        {"añb", no_wrap, {"añb"}, 24, 20},
        {"a#bcd\r\ne\nf", no_wrap, {"a", "bcd", "e", "f"}, 24, 80},
        {"a##", no_wrap, {"a"}, 8, 60},
        {text_escape("#1 \\#"), no_wrap, {"#1 \\#"}, 40, 20},
        {"one two three", 56, {"one two", "three"}, 56, 40},
        {"one two three", 55, {"one", "two", "three"}, 40, 60},
        {"a enormous  b ", 24, {"a", "enormous", "b "}, 64, 60},
        {"a b", -5, {"a", "b"}, 8, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Leaves only this row's lines to be compared.
        machine.canvas.calls.clear();
        draw_text(engine, {}, c.text, {.wrap_width = c.wrap_width});
        EXPECT_EQ(machine.canvas.texts(), c.drawn);
        EXPECT_EQ(text_width(engine, c.text, c.wrap_width), c.width);
        EXPECT_EQ(text_height(engine, c.text, c.wrap_width), c.height);
    }
}

TEST_F(Text, IsAlignedLineByLineAndScaledAboutItsAnchor) {
    engine.pen = {.horizontal = Align::centre, .vertical = Align::end};
    // The lines are 32 and 64 wide and together 20 high, so the block starts at y = 80.
    draw_text(engine, {100, 100}, "ab#cdef", {.xscale = 2, .yscale = 0.5});
    // At that scale a character is 16 by 10: each line is centred on x = 100, and the last ends
    // at y = 100.
    EXPECT_EQ(machine.canvas.find("ab")->area, (Rect{84, 80, 116, 90}));
    EXPECT_EQ(machine.canvas.find("cdef")->area, (Rect{68, 90, 132, 100}));
}

} // namespace
} // namespace tolvane
