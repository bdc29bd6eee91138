/*
 * Loads small pieces of markup, lets frames pass and compares the calls that reached the recording
 * canvas, by kind, area and alpha, with expected figures. Input and direct changes to an element
 * go in between frames, and what `drawn` returns belongs to the latest drawing, so a test runs
 * frames again after it moves the focus, the text or the clock. The last test records nothing: it
 * asks only that extreme numbers neither stop the frames nor leave elements or surfaces behind.
 */
#include "ui/ui_fixture.h"

#include <cmath>

namespace tolvane {
namespace {

using Kind = DrawCall::Kind;

struct DrawingTest : UiTest {
    /// Draws one element, whose corner is at (100, 100) unless the style says otherwise.
    void draw(const std::string& tag, const std::string& style, const std::string& text = "") {
        // The style under test is named second, so its properties win over the placing ones:
        // `width:196;` replaces the 100. Without such a change the element spans (100, 100) to
        // (200, 140), which the areas expected below build on.
        load('<' + tag + " name[it] style[place, s]>" + text + "</" + tag + '>',
             "place:{width:100; height:40; margin:100;} s:{" + style + '}');
        frames();
    }
};

TEST_F(DrawingTest, WhichLayersAreDrawn) {
    const std::string all = "background:0; border-size:1; drop-shadow:2; drop-shadow-spread:10;";
    const struct {
        std::string tag, style;
        std::size_t shadows, rectangles, texts;
    } cases[] = {
        {"label", "", 0, 0, 1},
        {"label", all, 5, 5, 1},
        {"label", all + "alpha:0;", 0, 0, 1},
        {"label", "background-alpha:0.01;", 0, 0, 1},
        {"label", "background-alpha:0.02;", 0, 1, 1},
        {"multielement", all, 5, 5, 0},
        {"container", all, 0, 0, 0},
        {"label", all + "x-offset:1;", 0, 0, 0},
        {"label", all + "height:0.4;", 0, 0, 0},
    };
    // A background alone gives one rectangle, so the border accounts for the other four. An alpha
    // of 0 drops shadows and rectangles but not the call for the text. A background alpha of 0.01
    // is too faint to be drawn, 0.02 is not. The last two rows lose even their text.
    for (const auto& [tag, style, shadows, rectangles, texts] : cases) {
        draw(tag, style, "text");
        EXPECT_EQ(std::tuple(drawn(Kind::rounded).size(), drawn(Kind::rectangle).size(),
                             drawn(Kind::text).size()),
                  std::tuple(shadows, rectangles, texts))
            << tag << ' ' << style;
    }
    // Draws the tree of the last row once more, the label only 0.4 high. It gave no shadow in the
    // loop and gives five here, so it was culling that left it out.
    wle_draw(ui, root, 1, false);
    EXPECT_EQ(drawn(Kind::rounded).size(), 5u) << "without culling";
}

TEST_F(DrawingTest, TheFrameLiesOutsideTheElement) {
    draw("canvas", "alpha:0.5; background-alpha:0.5; border-size:3; drop-shadow:-2;");
    // The border of 3 widens the element to (97, 97)-(203, 143). The last shadow is that area
    // moved by -2 and grown by 5 on each side: 97 - 2 - 5 = 90 and 203 - 2 + 5 = 206.
    EXPECT_EQ(drawn(Kind::rounded).back().area, (Rect{90, 90, 206, 146}));
    EXPECT_EQ(drawn(Kind::rounded).back().alpha, 0.015);
    const auto rectangles = drawn(Kind::rectangle);
    EXPECT_EQ(rectangles.front().area, (Rect{97, 97, 203, 143}));
    EXPECT_EQ(rectangles.back().area.right, 203);
    // The element's alpha and the background's multiply: 0.5 * 0.5.
    EXPECT_EQ(rectangles.back().alpha, 0.25);
}

TEST_F(DrawingTest, ATextShrinksToFit) {
    const std::string line(25, 'x'); // 200 by 20.
    const struct {
        std::string tag, style, text;
        bool focused;
        double width, height; // Of its first line.
    } cases[] = {
        {"label", "", line, false, 100, 10},
        {"label", "width:196;", line, false, 200, 20},
        {"label", "width:192; padding-left:50;", line, false, 192, 19.2},
        {"label", "text-wrapping:true; height:58;", "0123456789 0123456789 x#x", false, 80, 20},
        {"label", "text-wrapping:true; height:30;", "0123456789 0123456789", false, 60, 15},
        {"textbox", "width:192;", line, false, 192, 19.2},
        {"textbox", "width:192;", line, true, 184, 20},
    };
    // Wrapping comes before shrinking. At height 58 the text makes three lines, 60 high, and keeps
    // its size; were `#` a line break, a fourth line would shrink it. At height 30 two lines, 40
    // high, scale by 0.75. A focused text box does not shrink its text but shows part of it: 184
    // is 23 characters at full size.
    for (const auto& [tag, style, text, focused, width, height] : cases) {
        draw(tag, style, text);
        wle_focus(ui, focused ? id("it") : ElementId::none);
        frames();
        const Rect area = drawn(Kind::text).at(0).area;
        EXPECT_NEAR(area.width(), width, 1e-9) << tag << ' ' << style;
        EXPECT_NEAR(area.height(), height, 1e-9) << tag << ' ' << style;
        EXPECT_NEAR(area.centre().x, the("it").style->less_padding(the("it").area()).centre().x,
                    1e-9);
    }
}

TEST_F(DrawingTest, ATextBoxShowsItsTipOrStarsWithACaretOrASelection) {
    draw("textbox", "password:true; tip-text:'Secret'; tip-color:7;");
    wle_focus(ui, id("it"));
    frames();
    EXPECT_EQ(machine.canvas.find("Secret")->color, 7u);
    // An empty text puts the caret in the middle, at 100 + 100 / 2, and it stops 2 short of the
    // upper and lower edges.
    EXPECT_EQ(drawn(Kind::line).at(0).area, (Rect{150, 102, 150, 138}));

    user.type("a€c");
    frames();
    // One star stands for one character, not one byte: the euro sign takes three bytes in UTF-8.
    EXPECT_THAT(machine.canvas.texts(), ElementsAre("***"));
    // Three stars, 24 wide and centred on 150, reach from 138 to 162, and the caret stands at
    // their end.
    EXPECT_EQ(drawn(Kind::line).at(0).area.left, 162);
    // The caret blinks by the clock, and at this time it is in its hidden phase.
    user.now = 400'000;
    frames();
    EXPECT_THAT(drawn(Kind::line), IsEmpty());

    the("it").editing->select1 = 2;
    frames();
    // Positions count from 1, so 2 is the left edge of the second star, 138 + 8 = 146. The
    // selection runs from there to the caret at 162.
    EXPECT_EQ(drawn(Kind::rectangle).at(0).area, (Rect{146, 102, 162, 138}));
    EXPECT_EQ(drawn(Kind::rectangle).at(0).alpha, 0.3);
}

TEST_F(DrawingTest, ArrowsAndSpinners) {
    draw("arrow", "arrow-length:-34; arrow-size:15;");
    // The arrow is centred on the element's middle, 120, and half its length of 34 puts the tip at
    // 103. The negative length makes it point up, so the head takes the 15 below the tip.
    EXPECT_NEAR(drawn(Kind::triangle).at(0).area.top, 103, 1e-9);
    EXPECT_NEAR(drawn(Kind::triangle).at(0).area.height(), 15, 1e-9);

    load(
        "<canvas property[width=96, height=48]><label property[element-type=5, animation=85] /></canvas>");
    frames();
    const auto dots = drawn(Kind::rounded);
    // Must stop the test on failure, since the lines below index up to the fifth dot.
    ASSERT_EQ(dots.size(), 5u);
    // The largest dot comes first, straight above the canvas's centre (48, 24) at a distance of
    // 16.
    EXPECT_NEAR(length_of(dots[0].area.centre() - Point{48, 8}), 0, 1e-9);
    EXPECT_NEAR(dots[0].area.width(), 12, 1e-9);
    EXPECT_NEAR(dots[4].area.width(), 4, 1e-9);
    EXPECT_GT(dots[1].area.centre().x, 48) << "the smaller dots trail behind";
}

TEST_F(DrawingTest, AbsurdNumbersInAnySlotAreSurvived) {
    const auto names = {"width",        "height",      "margin-top",   "padding-left",
                        "x-offset",     "y-offset",    "border-size",  "drop-shadow-spread",
                        "alpha",        "color",       "font",         "element-type",
                        "select1",      "select2",     "length-limit", "rp-left",
                        "scroll",       "momentum",    "content-h",    "animation",
                        "arrow-length", "tween-speed", "tween_proc",   "background-sprite",
                        "next-enter",   "last-perform"};
    machine.canvas.recording = false;
    // The button and the key stay held through the whole test, so the frames also run the code for
    // dragging and for moving the caret with absurd values in place.
    user.press({5, 5});
    user.key_down(Key::left);
    for (const char* name : names) {
        for (const double number : {1e300, -1e300, double{INFINITY}, double{NAN}}) {
            load(
                "<scrollbox style[s] open[s]><textbox name[it] style[s] open[s] /><arrow style[s] /></scrollbox>",
                "s:{width:max; height:30; drop-shadow:1; background:0; tween-type:ease; tween-speed:0.04;}");
            wle_focus(ui, id("it"));
            wle_show(ui, root);
            for (int frame = 0; frame < 4; ++frame) {
                for (const ElementId element : {id("it"), the("it").parent}) {
                    // Written again before each frame, because a frame may replace the value with
                    // one of its own. The parent gets it too, so that the scroll box's slots are
                    // covered as well as the text box's.
                    wle_set(ui, element, name, number);
                }
                user.type("é");
                frames();
            }
            wle_destroy(ui, root, false);
            // Every record must be back among the released ones, or destroying the tree has lost
            // an element.
            EXPECT_EQ(ui.elements.released.size(), ui.elements.records.size()) << name;
            EXPECT_THAT(machine.canvas.surfaces, IsEmpty()) << name;
        }
    }
}

} // namespace
} // namespace tolvane
