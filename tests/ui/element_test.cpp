/*
 * Checks how elements store and guard their data: slots read and written by name, copying, shared
 * styles, the cached order of the tree, and release. Most tests load markup, act on elements found
 * by name and then read the records directly. Styles are held by pointer and may serve several
 * elements, so comparing addresses shows whether two elements share one, and a write must first
 * give the element its own. Frames matter where animations have to finish or surfaces have to come
 * into being.
 */
#include "ui/traversal.h"
#include "ui/ui_fixture.h"

namespace tolvane {
namespace {

using ElementTest = UiTest;

TEST_F(ElementTest, SlotsHaveTheirNumbersAndDefaults) {
    const struct {
        std::string_view name;
        int number;
        Value initial;
    } slots[] = {
        {"children", 0, 0},
        {"width", 13, -10},
        {"name", 15, ""},
        {"background-3", 22, white},
        {"background-alpha", 24, -1},
        {"element-type", 34, 13},
        {"tween_from", 37, -1},
        {"tween-speed", 42, 0.5},
        {"on-error", 51, -1},
        {"last-perform", 52, -1},
        {"text", 62, ""},
        {"on-unerror", 69, -1},
        {"select-color", 76, rgb(0, 0, 255)},
        {"tip-color", 91, rgb(192, 192, 192)},
        {"content-changed", 100, 1},
        {"tween-type", 102, 1},
        {"render-max-width", 104, 65536},
        {"render-max-height", 106, 65535},
        {"child-cache", 107, -1},
        {"background-sprite-fill", 109, 0},
    };
    // A new element holds nothing but defaults, so each slot can be compared without any markup.
    // -10 and -11 are the sizes that markup writes as `min` and `max`.
    const ElementId box = wle_create(ui, ElementType::scroll_box);
    for (const auto& slot : slots) {
        EXPECT_EQ(number_of(wle_hashname(slot.name)), slot.number) << slot.name;
        EXPECT_EQ(wle_get(ui, box, slot.name), slot.initial) << slot.name;
    }
    // Names are case-sensitive, and an unknown one gives slot 0, the same as `children`. The
    // number alone therefore cannot tell a misspelling from that slot.
    EXPECT_EQ(wle_hashname("Text"), Slot::children);
    EXPECT_EQ(wle_get(ui, wle_create(ui, ElementType::row), "height"), -11);
    EXPECT_EQ(wle_get(ui, wle_create(ui, ElementType::none), "children"), -1);
    EXPECT_TRUE(XShs_undef_ined({}));
    // Zero is a value like any other; only an empty `Value` counts as undefined.
    EXPECT_FALSE(XShs_undef_ined(0));
}

TEST_F(ElementTest, WritingByNameConvertsAndRefuses) {
    load("<label name[a] hover[s] />", "s:{alpha:0;}");
    const ElementId label = id("a");
    wle_set(ui, label, "x1", 5);
    // A number becomes text with two decimals.
    wle_set(ui, label, "text", 12.5);
    // A number must exceed 0.5 to be true, so exactly 0.5 turns centring off.
    wle_set(ui, label, "center", 0.5);
    // Far beyond the range of an integer. The limit must stay large instead of wrapping round to
    // something small or negative.
    wle_set(ui, label, "length-limit", 1e300);
    // -1 stands for no style, and takes away the one that `hover[s]` gave.
    wle_set(ui, label, "on-hover", -1);
    EXPECT_EQ(wle_get(ui, label, "x1"), 5);
    EXPECT_EQ(the("a").text, "12.50");
    EXPECT_FALSE(the("a").style->center);
    EXPECT_GT(the("a").editing->length_limit, 64);
    EXPECT_FALSE(the("a").states->on_hover);

    // `padding` is a shorthand of the style language and has no slot of its own, so reading it is
    // fatal too.
    EXPECT_EQ(fatal_error_of([&] { wle_get(ui, label, "padding"); }),
              "Trying to access element padding");
    // These slots mirror what the engine keeps elsewhere, such as the list of children or a
    // running tween, so a write is refused with an error instead of being ignored.
    for (const std::string name :
         {"children", "on-open", "tween", "tween_to", "surface", "child-cache"}) {
        EXPECT_EQ(fatal_error_of([&] { wle_set(ui, label, name, 1); }),
                  "Property '" + name + "' is kept by the layout engine and cannot be set");
    }
}

TEST_F(ElementTest, ACopyLeavesTheChildrenAndTheLiveStateAlone) {
    load("<canvas name[to]><label /></canvas><textbox name[from] open[s] />", "s:{}");
    const ElementId to = id("to");
    const auto live = {"mouse-hover", "animation", "select1", "rp-speed", "tip-text", "next-enter"};
    const auto copied = {"disable-events", "arrow-size", "scroll", "text",
                         "background-sprite-fill"};
    // Fills both groups on the source with 3, so that afterwards a slot of the target tells by its
    // value whether it was copied.
    for (const auto& names : {live, copied}) {
        for (const char* name : names) {
            wle_set(ui, id("from"), name, 3);
        }
    }
    const ElementId from = id("from");
    wle_copy(ui, to, from);
    for (const char* name : live) {
        EXPECT_NE(wle_get(ui, to, name), wle_get(ui, from, name)) << name;
    }
    for (const char* name : copied) {
        EXPECT_EQ(wle_get(ui, to, name), wle_get(ui, from, name)) << name;
    }
    EXPECT_EQ(ui.elements[to].children.size(), 1u);
    // The copy refers to the same open style as its source.
    EXPECT_EQ(ui.elements[to].states->on_open, ui.elements[from].states->on_open);
}

TEST_F(ElementTest, LikeElementsShareTheirStylingUntilOneOfThemChanges) {
    load("<label name[a] style[s] /><label name[other] style[s] property[alpha=0.5] />"
         "<label name[b] style[s] /><label name[c] style[s] open[red] />",
         "s:{width:50;} red:{color:255;}");
    // `other` stands between the two, so sharing does not depend on like elements being
    // neighbours.
    EXPECT_EQ(&*the("a").style, &*the("b").style);
    EXPECT_EQ(the("other").style->alpha, 0.5);

    wle_set(ui, id("b"), "width", 70);
    wle_show(ui, root);
    // Long enough for the open animation of `c` to end exactly on its last colour.
    frames(40);
    EXPECT_EQ(the("b").style->width, 70);
    EXPECT_EQ(the("c").style->color, 255u);
    // `b` was changed by a write and `c` by an animation. Either would show up here if it had gone
    // into the style that the three labels share.
    EXPECT_EQ(the("a").style->width, 50);
    EXPECT_EQ(the("a").style->color, black);
}

TEST_F(ElementTest, TheCacheListsATreeWithTheEndOfEachSubtree) {
    load("<canvas name[a]><label name[x] /><label name[x] /></canvas><label name[b] />");
    // Adding no element must leave no entry behind: the list below has five, not six.
    wle_add(ui, root, ElementId::none);
    std::vector<std::pair<int, int>> listed;
    for (const auto [element, skip] : traversal_of(ui, root)->entries) {
        listed.emplace_back(number_of(element), skip);
    }
    // The second number is the index just past the element's subtree. Entry 1, the canvas, says 4:
    // its labels are at 2 and 3, and a walk that skips them goes on at 4. A leaf points to the
    // next entry, and the root to the end.
    EXPECT_EQ(listed, (decltype(listed){{0, 5}, {1, 4}, {2, 3}, {3, 4}, {4, 5}}));
    EXPECT_EQ(wle_get(ui, root, "child-cache"), 0);
    wle_invalidate_cache(ui, root);
    // Invalidating makes the next call build a new cache, under the next number.
    EXPECT_EQ(traversal_of(ui, root)->number, 1);

    // Of two elements with the same name the first in tree order is found.
    EXPECT_EQ(id("x"), ElementId{2});
    EXPECT_EQ(id(""), root);
    EXPECT_EQ(id("X"), ElementId::none);
    EXPECT_EQ(wle_find(ui, ElementId::none, ""), ElementId::none);
}

TEST_F(ElementTest, DestroyingATreeReleasesAllItOwns) {
    load("<scrollbox name[box] property[width=max]><textbox name[entry]>x</textbox></scrollbox>");
    frames();
    // The tween adds two copies of the text box, which are elements too. With the focus, the
    // surface and the cache this covers what must go with the tree.
    wle_tween(ui, id("entry"));
    wle_focus(ui, id("entry"));
    // A weak pointer, as a shared one would itself keep the cache alive.
    const std::weak_ptr cache = ui.elements[root].child_cache;
    ASSERT_EQ(machine.canvas.surfaces.size(), 1u);

    wle_destroy(ui, root, false);
    EXPECT_TRUE(cache.expired());
    EXPECT_THAT(machine.canvas.surfaces, IsEmpty());
    EXPECT_THAT(ui.tweening, IsEmpty());
    EXPECT_EQ(ui.input.focus_item, ElementId::none);
    EXPECT_EQ(wle_get_styledata(ui, root), nullptr);
    EXPECT_EQ(wle_get_constantdata(ui, root), nullptr);
    // Root, box, text box, to-copy, from-copy, and then a new one.
    for (const int expected : {0, 1, 2, 4, 3, 5}) {
        const ElementId reused = wle_create(ui, ElementType::label);
        EXPECT_EQ(number_of(reused), expected);
        // A reused record starts blank: nothing is left of the text box's `x`.
        EXPECT_EQ(ui.elements[reused].text, "");
    }
}

} // namespace
} // namespace tolvane
