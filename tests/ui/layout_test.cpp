/*
 * Loads small pieces of markup and compares where one element, named "it", ends up with an area
 * worked out by hand. String helpers wrap that element in a row, a stack or a scroll box, and
 * Sharing computes the lengths expected where children compete for room, so the expectations do
 * not lean on the layout being tested. The first test loads a fresh tree for each case. The second
 * keeps one tree and watches which frames lay it out again, so its steps depend on their order.
 */
#include "ui/ui_fixture.h"

namespace tolvane {
namespace {

using LayoutTest = UiTest;

std::string tag(const std::string& name, const std::string& properties, const std::string& inner) {
    return '<' + name + " property[" + properties + "]>" + inner + "</" + name + '>';
}

/// An empty label with these properties.
std::string box(const std::string& properties) {
    return tag("label", properties, "");
}

/// The same, called "it".
std::string it(const std::string& properties, const std::string& text = "") {
    // The cases look their element up by this name, so each markup may give it to one element
    // only. The tag is spelled out here because tag() has no place for a name.
    return "<label name[it] property[" + properties + "]>" + text + "</label>";
}

// The width is the `room` of the Sharing values below, and the height is the bottom edge that
// max-high children reach, so a change here must be made in the expectations too.
std::string row(const std::string& children) {
    return tag("multielement", "width=1000, height=100", children);
}

// Also 1000 long, but downwards, which lets a stacked child reuse the same Sharing as a child in a
// row. The padding puts the first child at (5, 7).
std::string stack(const std::string& children) {
    return tag("canvas", "width=200, height=1000, padding-left=5, padding-top=7", children);
}

// Children of a scroll box are placed in its own coordinates. The case "scrolled" therefore
// expects a left edge of 0 in spite of the padding, and a right edge of 190, which is 200 less the
// bar.
std::string scrolled(const std::string& children) {
    return tag("scrollbox", "width=200, height=100, padding-left=30", children);
}

/// How a row (or a stack) of `room` pixels hands out its length: what is left over its children's
/// minima is shared in proportion to their maxima, so that each grows by the same fraction of the
/// way from its minimum to its maximum.
struct Sharing {
    double room;
    double minima; ///< The sum over the children.
    double maxima;

    // A child whose minimum equals its maximum keeps its size whatever is left over. The divisor
    // is the sum of the maxima, not of the gaps, so a row with a max child is not filled to the
    // last pixel: alone in 1000 with a minimum of 100 it gets 100 + 65435 * 900 / 65535, about
    // 998.63.
    double size(double min, double max) const {
        return min + (max - min) * (room - minima) / maxima;
    }
};

TEST_F(LayoutTest, Rectangles) {
    // The fixture's text is 8 by 20 a character; a room is as large as the picture.
    constexpr double glyph = 8;
    constexpr double line = 20;
    constexpr Rect room = picture_area;
    // How far a max size grows, and how long a scroll box's column may be (`unbounded_size`).
    constexpr double unbounded = 65535;
    constexpr double scroll_bar = 10;
    // A scroll box that fits its content makes room for this much of it.
    constexpr double scroll_box_content = 64;
    // A preferred width that the style leaves alone runs from 10 to 100.
    constexpr double least = 10;
    constexpr double preferred = 100;

    // The minimum of a max-sized child is its padding, here 100, because the child has no content
    // of its own to add.
    const Sharing alone{.room = 1000, .minima = 100, .maxima = unbounded};
    const Sharing two_max{.room = 1000, .minima = 100 + 300, .maxima = 2 * unbounded};
    const double first_of_two = two_max.size(100, unbounded);
    // The fraction is 940 / 65635, so the preferred child barely grows, from 10 to about 11.3,
    // while the max child takes about 987.9.
    const Sharing beside{.room = 1000, .minima = least + 50, .maxima = preferred + unbounded};
    // The fixed child alone exceeds the row, so what is left over is -200. The max child then
    // comes out about 196.4 below zero, which puts its expected right edge near 1003.6, to the
    // left of its left edge at 1200.
    const Sharing squeezed{.room = 1000, .minima = 1200 + 0, .maxima = 1200 + unbounded};

    // Left open at the end so that a case can append its own padding, which becomes the minimum
    // width of the child.
    const std::string wide = "width=max, height=max, padding-left=";
    const std::string small = "width=100, height=20";
    // An area is left, top, right and bottom. Padding adds to a given width (40.5 + 2 = 42.5),
    // while an offset is a fraction of the whole room, not of the row: an x-offset of 1 moves the
    // element by the full picture width. Widths of -10.4 and -10.6 fall on either side of the
    // switch between min and max.
    const struct {
        std::string_view what;
        std::string markup;
        Rect area;
    } cases[] = {
        {"a text",
         it("padding-left=3, padding-top=4", "abcd#e"),
         {0, 0, 3 + 4 * glyph, 4 + 2 * line}},
        {"almost min", it("width=-10.4", "ab"), {0, 0, 2 * glyph, line}},
        {"almost max", it("width=-10.6", "ab"), {0, 0, room.width(), line}},
        {"exact", it("width=40.5, padding-right=2", "ab"), {0, 0, 42.5, line}},
        {"preferred", it("width=preferred, preferred-width=640, padding-left=1"), {0, 0, 641, 0}},
        {"wrapped before it had a width",
         it("text-wrapping=true", "a bcd e"),
         {0, 0, 3 * glyph, 3 * line}},
        {"offsets are of the room",
         row(it(small + ", x-offset=1, y-offset=-1")),
         {room.width(), -room.height(), room.width() + 100, -room.height() + 20}},
        {"max alone in a row", row(it(wide + "100")), {0, 0, alone.size(100, unbounded), 100}},
        {"two max in a row",
         row(box(wide + "100") + it(wide + "300")),
         {first_of_two, 0, first_of_two + two_max.size(300, unbounded), 100}},
        {"preferred beside max",
         row(box("width=preferred") + it(wide + "50")),
         {beside.size(least, preferred), 0,
          beside.size(least, preferred) + beside.size(50, unbounded), 100}},
        {"squeezed",
         row(box("width=1200") + it(wide + "0")),
         {1200, 0, 1200 + squeezed.size(0, unbounded), 100}},
        {"margins in a row",
         row(box(small + ", margin-right=5") +
             it("width=9, height=max, margin-left=1, margin-top=2, margin-bottom=3")),
         {100 + 5 + 1, 2, 100 + 5 + 1 + 9, 100 - 3}},
        {"centred in what is left",
         row(box(small) + it(small + ", center=true, horizontal-float=true")),
         {(100 + 1000) / 2 - 50, 40, (100 + 1000) / 2 + 50, 60}},
        {"floated",
         row(it(small + ", horizontal-float=true, vertical-float=bottom, margin-right=4")),
         {1000 - 4 - 100, 100 - 20, 1000 - 4, 100}},
        {"after floated and centred",
         row(box(small + ", horizontal-float=true") + box(small + ", center=true") + it(small)),
         {0, 0, 100, 20}},
        {"stacked",
         stack(box(small + ", margin-bottom=3") + it(small + ", margin-left=10, margin-right=10")),
         {5 + 10, 7 + 20 + 3, 5 + 10 + 100, 7 + 20 + 3 + 20}},
        {"max in a stack",
         stack(it("width=max, height=max, padding-top=100")),
         {5, 7, 5 + 200, 7 + alone.size(100, unbounded)}},
        {"overlapping",
         tag("container", "overlapping=true",
             box(small) + it(small + ", margin-left=10, margin-right=10, center=true")),
         {10, 0, 100 - 10, 20}},
        {"min around its children",
         "<canvas name[it] property[width=min, height=min]>" + box(small + ", center=true") +
             box("width=120, height=5, margin-top=1") + "</canvas>",
         {0, 0, 120, 20 + 1 + 5}},
        {"min around overlapping ones",
         "<canvas name[it] property[width=min, height=min, overlapping=true]>" + box(small) +
             box("width=5, height=30") + "</canvas>",
         {0, 0, 100, 30}},
        {"an arrow has no content", "<arrow name[it] property[padding-left=6] />", {0, 0, 6, 0}},
        {"a spinner takes all", row(it(small + ", element-type=5")), {0, 0, 1000, 100}},
        {"a min scroll box",
         "<scrollbox name[it] property[padding-top=6]>" + box("width=90, height=500") +
             "</scrollbox>",
         {0, 0, 90, 6 + scroll_box_content}},
        {"scrolled",
         box(small) + scrolled(box(small) + it("width=max, height=max")),
         {0, 20, 200 - scroll_bar, 20 + unbounded}},
        {"floated in a scroll box",
         scrolled(it(small + ", vertical-float=true")),
         {0, unbounded - 20, 100, unbounded}},
    };
    for (const auto& [what, markup, area] : cases) {
        load(markup);
        // Going through the four edges by member pointer reports each wrong edge separately. The
        // tolerance covers rounding in the shared lengths.
        for (const auto edge : {&Rect::left, &Rect::top, &Rect::right, &Rect::bottom}) {
            EXPECT_NEAR(the("it").area().*edge, area.*edge, 0.001) << what;
        }
    }
}

TEST_F(LayoutTest, ATickLaysOutOnlyWhenAskedOrMoved) {
    // The text is wrapped before the label has a width, so it breaks at both blanks and measures
    // three lines, 60 high.
    load(it("width=max, text-wrapping=true", "a b c"));
    frames();
    // Editing a style does not ask for a layout, so the margin has no effect until something else
    // causes one.
    the("it").style.edit().margin_top = 5;
    frames();
    EXPECT_EQ(the("it").area(), (Rect{0, 0, 1408, 60}));

    // A changed window does cause a layout. The pending margin now moves the label down by 5, but
    // the height is still the 60 measured earlier.
    window.right = 1407;
    frames();
    EXPECT_EQ(the("it").area(), (Rect{0, 5, 1407, 65})) << "the text is not measured again";

    // The flag on the label has its text measured again, now against a known width, so "a b c"
    // fits on one line of 20. The flag on the root is what asks for the layout, and the layout
    // clears it.
    the("it").content_changed = ui.elements[root].content_changed = true;
    frames();
    EXPECT_EQ(the("it").area(), (Rect{0, 5, 1407, 25}));
    EXPECT_FALSE(ui.elements[root].content_changed);
}

} // namespace
} // namespace tolvane
