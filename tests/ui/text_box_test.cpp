/*
 * Tests typing, editing keys, focus, the pointer and the on-screen keyboard on three text boxes
 * stacked in a column. Texts are written with "|" for the caret or the ends of a selection: set()
 * turns such a string into the text and selection of box "a", and marked() turns them back for
 * comparison. Positions count characters from 1, not bytes, which is why many texts use letters
 * longer than one byte. The first box has the focus when a test begins.
 */
#include "ui/ui_fixture.h"
#include "utf8/utf8.h"

namespace tolvane {
namespace {

using testing::Contains;
using testing::Not;

struct TextBoxTest : UiTest {
    TextBoxTest() {
        load(
            "<textbox name[a] style[box] /><textbox name[b] style[box] /><textbox name[c] style[box] />",
            "box:{width:400; height:40;}");
        wle_focus(ui, id("a"));
    }

    /// Gives the first box a text in which "|" marks the caret, or two of them a selection.
    void set(std::string marked) {
        Element& box = the("a");
        const auto take_mark = [&] {
            // There must be at least one mark, as erasing at npos throws. The mark is removed
            // before the next search, so the second position is not shifted by the first: "a|bc|d"
            // gives 2 and 4.
            const std::size_t at = marked.find('|');
            marked.erase(at, 1);
            return static_cast<int>(utf8_length(marked.substr(0, at))) + 1;
        };
        box.editing->select1 = take_mark();
        box.editing->select2 =
            marked.find('|') != std::string::npos ? take_mark() : box.editing->select1;
        box.text = marked;
    }

    std::string marked() {
        const Element& box = the("a");
        std::string text = box.text;
        // The later mark goes in first, so the byte offset of the earlier one stays right. This
        // relies on select1 not being greater than select2.
        text.insert(utf8_offset(text, box.editing->select2 - 1), "|");
        return box.editing->select1 == box.editing->select2
                   ? text
                   : text.insert(utf8_offset(text, box.editing->select1 - 1), "|");
    }

    void tap(Key key) {
        user.tap(key);
        frames(2);
    }

    std::string focused() { return ui.elements[ui.input.focus_item].name; }
};

TEST_F(TextBoxTest, Typing) {
    // Without the password or allow-spaces setting, "#" and blanks are dropped, and typing also
    // removes blanks already in the text. The length limit counts characters and cuts the end, so
    // typing into a full box pushes out its last letter. When nothing typed is accepted, the
    // selection stays.
    const struct {
        std::string_view slot;
        double value;
        std::string before, typed, after;
    } cases[] = {
        {"password", 0, "|", "a #b", "ab|"},         {"password", 1, "|", "a #b", "a #b|"},
        {"allow-spaces", 1, "|", "a #b", "a b|"},    {"allow-spaces", 0, "a  b|", "c", "abc|"},
        {"allow-spaces", 0, "a|b|c", " ", "a|b|c"},  {"length-limit", 5, "|", "abcdef", "abcde|"},
        {"length-limit", 3, "ä|öü", "€", "ä€|ö"},    {"length-limit", -1, "|", "a", "|"},
        {"length-limit", 64, "é|€€|z", "ß", "éß|z"},
    };
    for (const auto& [slot, value, before, typed, after] : cases) {
        // The length limit is not reset here, so a case added after those that set it inherits the
        // last value.
        the("a").editing->password = the("a").editing->allow_spaces = false;
        wle_set(ui, id("a"), slot, value);
        set(before);
        user.type(typed);
        frames();
        EXPECT_EQ(marked(), after) << slot << ' ' << before;
        // The typed text is used up even when the box refused it.
        EXPECT_EQ(engine.input.typed, "");
    }
}

TEST_F(TextBoxTest, EditingKeys) {
    // Without shift, an arrow drops the selection and steps on from its near end: "ab|c|d" goes
    // left to "a|bcd". With shift it widens the selection on that side instead.
    const struct {
        std::string before;
        bool shift;
        Key key;
        std::string after;
        bool edits = false;
    } cases[] = {
        {"a€|éb", false, Key::backspace, "a|éb", true},
        {"a€|éb", false, Key::del, "a€|b", true},
        {"a|bc|def", false, Key::backspace, "a|def", true},
        {"a|bc|def", false, Key::del, "a|def", true},
        {"|ab", false, Key::backspace, "|ab"},
        {"ab|", false, Key::del, "ab|"},
        {"ab|c|d", false, Key::left, "a|bcd"},
        {"ab|c|d", true, Key::left, "a|bc|d"},
        {"a|b|€d", false, Key::right, "ab€|d"},
        {"a|b|€d", true, Key::right, "a|b€|d"},
        {"|é", false, Key::left, "|é"},
        {"é|", false, Key::right, "é|"},
    };
    for (const auto& [before, shift, key, after, edits] : cases) {
        set(before);
        shift ? user.key_down(Key::shift) : user.key_up(Key::shift);
        tap(key);
        EXPECT_EQ(marked(), after) << before;
        // The flag serves as the length of the list, giving one event or none.
        EXPECT_EQ(take_events(), std::vector<std::string>(edits, "a keypress")) << before;
    }
}

TEST_F(TextBoxTest, AHeldKeyRepeatsAfterADelay) {
    const auto frames_that_delete = [&](int held_for) {
        set("abcdefgh|");
        std::vector<int> acting;
        user.key_down(Key::backspace);
        for (int frame = 1; frame <= held_for; ++frame) {
            frames();
            // Notes the frame number once for each deletion, since every deletion sends one event.
            acting.insert(acting.end(), take_events().size(), frame);
        }
        user.key_up(Key::backspace);
        frames();
        return acting;
    };
    EXPECT_THAT(frames_that_delete(32), ElementsAre(1, 24, 27, 30));
    // The first run stopped two frames after its last repeat at 30, and the first repeat here
    // comes two frames early, at 22 instead of 24.
    EXPECT_THAT(frames_that_delete(26), ElementsAre(1, 22, 25)) << "the count carries over";
}

TEST_F(TextBoxTest, InputWaitsForABoxToTakeIt) {
    // With no box focused, both the typed text and the simulated backspace stay pending.
    ui.input.focus_item = ElementId::none;
    ui.input.tb_simulate_back = true;
    user.type("xyz");
    frames(2);
    EXPECT_EQ(the("a").text, "");
    set("old|");
    wle_textbox_select_all(ui, ElementId::none);
    // This gives "a" the focus, so the waiting input arrives: "xyz" replaces the selected text,
    // and the backspace then removes the "z".
    wle_textbox_select_all(ui, id("a"));
    frames();
    EXPECT_EQ(marked(), "xy|");
    ui.input.tb_simulate_back = true;
    // A held key would have repeated by now; a simulated one deletes a single letter.
    frames(30);
    EXPECT_EQ(marked(), "x|");
}

TEST_F(TextBoxTest, OneEnterMovesTheFocusByOneBoxAndSubmitsInTheLast) {
    tap(Key::enter);
    EXPECT_EQ(focused(), "b");
    tap(Key::enter);
    EXPECT_EQ(focused(), "c");
    EXPECT_THAT(events, IsEmpty());
    tap(Key::enter);
    EXPECT_EQ(focused(), "c");
    EXPECT_THAT(events, ElementsAre("c submit"));
}

TEST_F(TextBoxTest, EnterPassesOverAHiddenBoxButTabDoesNot) {
    the("b").style.edit().alpha = 0;
    tap(Key::enter);
    EXPECT_EQ(focused(), "c");
    tap(Key::tab);
    EXPECT_EQ(focused(), "a");
    EXPECT_THAT(events, ElementsAre("c submit"));
    user.key_down(Key::tab);
    // Holding the key for 40 frames moves the focus just once, and onto the hidden box.
    frames(40);
    EXPECT_EQ(focused(), "b");
}

TEST_F(TextBoxTest, AChainThatLoopsOrLeadsNowhereEnds) {
    the("b").style.edit().alpha = 0;
    // The hidden box names itself as the next one, so skipping hidden boxes without a stop would
    // never end.
    the("b").editing->next_enter = id("b");
    tap(Key::enter);
    EXPECT_EQ(focused(), "b");
    // No box has this number; the focus stays where it is.
    the("b").editing->next_enter = the("b").editing->next_tab = ElementId{999};
    tap(Key::tab);
    EXPECT_EQ(focused(), "b");
    EXPECT_THAT(events, ElementsAre("b submit"));
}

TEST_F(TextBoxTest, ThePointerPlacesTheCaretAndDragsASelection) {
    set("|aébcde"); // From x = 176 to 224.
    // The text is centred and each letter is 8 wide, so 201 is 25 into it, just past the third
    // letter. Presses beyond either end go to that end.
    const std::pair<double, std::string> presses[] = {
        {390, "aébcde|"}, {10, "|aébcde"}, {201, "aéb|cde"}};
    for (const auto& [x, after] : presses) {
        user.click({x, 20});
        frames(2);
        EXPECT_EQ(marked(), after);
    }
    // Dragged from right to left, between the fifth and the first letter, yet the selection comes
    // out in ascending order.
    user.press({216, 20});
    user.move_pointer({184, 20});
    frames(2);
    user.release({184, 20});
    frames();
    EXPECT_EQ(marked(), "a|ébcd|e");
    EXPECT_THAT(events, Not(Contains("a keypress")));
}

TEST_F(TextBoxTest, OnlyAPressOpensTheOnScreenKeyboard) {
    ui.input.kb_when_tb = true;
    tap(Key::tab);
    EXPECT_FALSE(keyboard.open);
    // The third box spans 80 to 120, below the two others.
    user.click({10, 100});
    frames(2);
    EXPECT_EQ(focused(), "c");
    EXPECT_TRUE(keyboard.open);
}

TEST_F(TextBoxTest, ABoxPushedOverTheTopByTheKeyboardPullsTheZoomFocus) {
    // The focused box now starts 10 above the top, but this matters only while the keyboard is
    // open.
    window.top = -10;
    frames(2);
    EXPECT_EQ(ui.input.zoom_focus_pos, 0);
    keyboard.open = true;
    frames(2);
    EXPECT_DOUBLE_EQ(ui.input.zoom_focus_pos, -10);
}

} // namespace
} // namespace tolvane
