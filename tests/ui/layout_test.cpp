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
    return "<label name[it] property[" + properties + "]>" + text + "</label>";
}

std::string row(const std::string& children) {
    return tag("multielement", "width=1000, height=100", children);
}

std::string stack(const std::string& children) {
    return tag("canvas", "width=200, height=1000, padding-left=5, padding-top=7", children);
}

std::string scrolled(const std::string& children) {
    return tag("scrollbox", "width=200, height=100, padding-left=30", children);
}

TEST_F(LayoutTest, Rectangles) {
    const std::string wide = "width=max, height=max, padding-left=";
    const std::string small = "width=100, height=20";
    const struct {
        std::string_view what;
        std::string markup;
        Rect area;
    } cases[] = {
        {"a text", it("padding-left=3, padding-top=4", "abcd#e"), {0, 0, 35, 44}},
        {"almost min", it("width=-10.4", "ab"), {0, 0, 16, 20}},
        {"almost max", it("width=-10.6", "ab"), {0, 0, 1408, 20}},
        {"exact", it("width=40.5, padding-right=2", "ab"), {0, 0, 42.5, 20}},
        {"preferred", it("width=preferred, preferred-width=640, padding-left=1"), {0, 0, 641, 0}},
        {"wrapped before it had a width", it("text-wrapping=true", "a bcd e"), {0, 0, 24, 60}},
        {"offsets are of the room",
         row(it(small + ", x-offset=1, y-offset=-1")),
         {1408, -768, 1508, -748}},
        {"max alone in a row", row(it(wide + "100")), {0, 0, 998.6267, 100}},
        {"two max in a row",
         row(box(wide + "100") + it(wide + "300")),
         {399.5422, 0, 998.1689, 100}},
        {"preferred beside max",
         row(box("width=preferred") + it(wide + "50")),
         {11.2890, 0, 999.1410, 100}},
        {"squeezed", row(box("width=1200") + it(wide + "0")), {1200, 0, 1003.5963, 100}},
        {"margins in a row",
         row(box(small + ", margin-right=5") +
             it("width=9, height=max, margin-left=1, margin-top=2, margin-bottom=3")),
         {106, 2, 115, 97}},
        {"centred in what is left",
         row(box(small) + it(small + ", center=true, horizontal-float=true")),
         {500, 40, 600, 60}},
        {"floated",
         row(it(small + ", horizontal-float=true, vertical-float=bottom, margin-right=4")),
         {896, 80, 996, 100}},
        {"after floated and centred",
         row(box(small + ", horizontal-float=true") + box(small + ", center=true") + it(small)),
         {0, 0, 100, 20}},
        {"stacked",
         stack(box(small + ", margin-bottom=3") + it(small + ", margin-left=10, margin-right=10")),
         {15, 30, 115, 50}},
        {"max in a stack",
         stack(it("width=max, height=max, padding-top=100")),
         {5, 7, 205, 1005.6267}},
        {"overlapping",
         tag("container", "overlapping=true",
             box(small) + it(small + ", margin-left=10, margin-right=10, center=true")),
         {10, 0, 90, 20}},
        {"min around its children",
         "<canvas name[it] property[width=min, height=min]>" + box(small + ", center=true") +
             box("width=120, height=5, margin-top=1") + "</canvas>",
         {0, 0, 120, 26}},
        {"min around overlapping ones",
         "<canvas name[it] property[width=min, height=min, overlapping=true]>" + box(small) +
             box("width=5, height=30") + "</canvas>",
         {0, 0, 100, 30}},
        {"an arrow has no content", "<arrow name[it] property[padding-left=6] />", {0, 0, 6, 0}},
        {"a spinner takes all", row(it(small + ", element-type=5")), {0, 0, 1000, 100}},
        {"a min scroll box",
         "<scrollbox name[it] property[padding-top=6]>" + box("width=90, height=500") +
             "</scrollbox>",
         {0, 0, 90, 70}},
        {"scrolled",
         box(small) + scrolled(box(small) + it("width=max, height=max")),
         {0, 20, 190, 65555}},
        {"floated in a scroll box",
         scrolled(it(small + ", vertical-float=true")),
         {0, 65515, 100, 65535}},
    };
    for (const auto& [what, markup, area] : cases) {
        load(markup);
        for (const auto edge : {&Rect::left, &Rect::top, &Rect::right, &Rect::bottom}) {
            EXPECT_NEAR(the("it").area().*edge, area.*edge, 0.001) << what;
        }
    }
}

TEST_F(LayoutTest, ATickLaysOutOnlyWhenAskedOrMoved) {
    load(it("width=max, text-wrapping=true", "a b c"));
    frames();
    the("it").style.edit().margin_top = 5;
    frames();
    EXPECT_EQ(the("it").area(), (Rect{0, 0, 1408, 60}));

    window.right = 1407;
    frames();
    EXPECT_EQ(the("it").area(), (Rect{0, 5, 1407, 65})) << "the text is not measured again";

    the("it").content_changed = ui.elements[root].content_changed = true;
    frames();
    EXPECT_EQ(the("it").area(), (Rect{0, 5, 1407, 25}));
    EXPECT_FALSE(ui.elements[root].content_changed);
}

} // namespace
} // namespace tolvane
