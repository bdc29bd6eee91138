/*
 * Feeds a dialog box scripted window events and checks the outcome in its state and on a painted
 * picture. The fixture holds one box: opening replaces it, sending runs events through it in
 * order, and painting draws it over a plain sky, so a pixel check must paint after the last event
 * that matters. An answer is read from an optional that stays empty until the dialog is accepted
 * (true) or refused (false). Most tests are tables whose rows each start with a new box, so no row
 * depends on the one before.
 */
#include "platform/dialog_box.h"
#include "support/picture/picture.h"
#include "utf8/utf8.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

using Kind = InputEvent::Kind;

WindowEvent key(Key code) {
    return {{.kind = Kind::key_down, .key = code}};
}
// The WindowEvent from key() is cut down to its InputEvent base, and the flags after it go by
// position: repeat, shift, control. Reordering those members would silently change what these
// helpers send.
WindowEvent shift(Key code) {
    return {key(code), false, true};
}
WindowEvent control(Key code) {
    return {key(code), false, false, true};
}
WindowEvent typed(std::string text) {
    return {{.kind = Kind::text, .text = std::move(text)}};
}
// The cast keeps the InputEvent part alone, so shift or control on the given event is lost;
// repeat(shift(code)) would send a plain repeat.
WindowEvent repeat(const WindowEvent& event) {
    return {static_cast<const InputEvent&>(event), true};
}
WindowEvent pointer(Kind kind, Point position) {
    return {{.kind = kind, .position = position}};
}

struct Dialog : testing::Test {
    Picture picture;
    // Refers into picture, so it has to be declared after it.
    Canvas& canvas = picture.canvas();
    DialogBox box{};

    void open(DialogKind kind, std::string_view answer = {}) {
        box = dialog_box(canvas, kind, "Chat message", answer);
    }

    void send(const std::vector<WindowEvent>& events) {
        for (const WindowEvent& event : events) {
            dialog_box_handle(box, canvas, event);
        }
    }

    void paint() {
        canvas.begin_frame(palette::sky.base);
        dialog_box_paint(box, canvas, true);
        canvas.end_frame();
    }
};

TEST_F(Dialog, EditsByCharactersWordsAndSelections) {
    // The offered text starts out selected: typing replaces it and Right drops the selection with
    // the caret at the end. At either end of the line, deleting or moving further does nothing.
    // Control+Backspace takes "one" but leaves the space before it. In the pasted row "\r\n" and
    // the tab each become one space, while \x01 and the final line break vanish. In the last row
    // the line is already full, so the "y" typed at the start is refused and pushes nothing out.
    const std::pair<std::vector<WindowEvent>, std::string> cases[]{
        {{typed("new")}, "new"},
        {{key(Key::right), typed("!")}, "żółw one!"},
        {{key(Key::left), key(Key::left), key(Key::backspace), key(Key::del)}, "ółw one"},
        {{key(Key::home), key(Key::right), key(Key::right), key(Key::backspace), typed("☃")},
         "ż☃łw one"},
        {{key(Key::end), key(Key::del), key(Key::right), control(Key::backspace)}, "żółw "},
        {{key(Key::end), control(Key::left), control(Key::left), control(Key::del)}, " one"},
        {{key(Key::end), shift(Key::left), shift(Key::left), typed("x")}, "żółw ox"},
        {{key(Key::home), control(key_of('A')), key(Key::del)}, ""},
        {{typed("a\r\nb\tc\x01\n")}, "a b c"},
        {{repeat(typed("d")), repeat(key(Key::backspace)), typed("e"), repeat(typed("e"))}, "ee"},
        {{typed(std::string(5000, 'x')), key(Key::home), typed("y")},
         std::string(longest_line, 'x')},
    };
    for (const auto& [events, expected] : cases) {
        open(DialogKind::prompt, "żółw one");
        send(events);
        EXPECT_EQ(box.field->editor.text, expected);
        // Editing alone must not answer the dialog.
        EXPECT_EQ(box.accepted, std::nullopt);
    }
}

// Counts characters, not bytes: "żółw" is 4 here though it takes 7 bytes. The limit is captured by
// value, so the function may outlive this call.
Dialogs::Fits at_most(std::size_t characters) {
    return [characters](std::string_view text) { return utf8_length(text) <= characters; };
}

TEST_F(Dialog, TakesOnlyWhatFits) {
    // A limit in bytes may fall inside a character. With 5 bytes, "żó" takes 4 and "ł" would make
    // 6, so the cut comes after "żó".
    const auto bytes_at_most = [](std::size_t bytes) {
        return [bytes](std::string_view text) { return text.size() <= bytes; };
    };
    // Of the typed text, the longest beginning that still fits goes in. "xyz" typed before "abcd"
    // with room for 6 leaves "xyabcd", and a selection counts as free room, so "123456789" over
    // the selected "abcd" gives "123456". Text that is too long from the start can still be
    // shortened, even while the result, such as "abcdef" for a limit of 5, does not fit yet.
    const std::tuple<std::string, Dialogs::Fits, std::vector<WindowEvent>, std::string> cases[]{
        {"", at_most(5), {typed("abcdefgh")}, "abcde"},
        {"", at_most(5), {typed("abc"), typed("d"), typed("ef"), typed("g")}, "abcde"},
        {"", at_most(4), {typed("żółw☃x")}, "żółw"},
        {"", bytes_at_most(5), {typed("żółw")}, "żó"},
        {"abcd", at_most(6), {key(Key::home), typed("xyz")}, "xyabcd"},
        {"abcd", at_most(6), {typed("123456789")}, "123456"},
        {"abcd", at_most(6), {key(Key::end), shift(Key::left), typed("☃☃☃☃")}, "abc☃☃☃"},
        // An offered text that is too long already is not selected, so a key cannot wipe it.
        {"abcdefgh", at_most(5), {typed("x")}, "abcdefgh"},
        {"abcdefgh", at_most(5), {key(Key::backspace), key(Key::backspace)}, "abcdef"},
        {"abcdefgh", at_most(5), {control(key_of('A')), typed("xyz")}, "xyz"},
    };
    for (int number = 0; const auto& [offered, fits, events, expected] : cases) {
        box = dialog_box(canvas, DialogKind::prompt, "Chat message", offered, fits);
        send(events);
        EXPECT_EQ(box.field->editor.text, expected) << "case " << number;
        ++number;
    }
}

TEST_F(Dialog, AFieldAtItsLimitSaysSoUntilTheNextKey) {
    const Font font = house_font(27);
    const auto narrow = [&](std::string_view text) { return canvas.text_width(font, text) <= 300; };
    box = dialog_box(canvas, DialogKind::prompt, "Chat message", "", narrow);
    // Paints first, because the count reads the picture as last drawn. The area is grown by 6 so
    // that a ring around the field is counted too.
    const auto ring = [&] {
        paint();
        return picture.count(box.field->area.grown(6), palette::coral.base, 40);
    };
    send({typed("WWW")});
    EXPECT_EQ(ring(), 0);
    send({typed(std::string(100, 'W'))});
    // A reference into the box, so it follows later edits but must not be used once the box is
    // replaced. The two checks together show a tight cut: the text fits and one more "W" would
    // not.
    const std::string& text = box.field->editor.text;
    EXPECT_LE(canvas.text_width(font, text), 300);
    EXPECT_GT(canvas.text_width(font, text + "W"), 300);
    EXPECT_GT(ring(), 500);
    picture.save("dialog_at_limit");
    send({key(Key::backspace)});
    EXPECT_EQ(ring(), 0);
}

TEST_F(Dialog, IsAnsweredByKeyboard) {
    // Tab goes from the field to the refusing button, and Shift+Tab goes round the other way to
    // the accepting one. Space in the field is text and answers nothing, but on a button it
    // presses. A repeated Enter does not count, so a key held since before the dialog opened
    // cannot answer it.
    const std::tuple<DialogKind, std::vector<WindowEvent>, std::optional<bool>> cases[]{
        {DialogKind::prompt, {key(Key::enter)}, true},
        {DialogKind::prompt, {key(Key::escape)}, false},
        {DialogKind::prompt, {key(Key::space)}, std::nullopt},
        {DialogKind::prompt, {repeat(key(Key::enter))}, std::nullopt},
        {DialogKind::prompt, {key(Key::tab), key(Key::enter)}, false},
        {DialogKind::prompt, {shift(Key::tab), key(Key::space)}, true},
        {DialogKind::question, {key(Key::enter)}, true},
        {DialogKind::question, {key(Key::left), key(Key::enter)}, false},
        {DialogKind::question, {key(Key::escape)}, false},
        {DialogKind::message, {typed("x"), key(Key::tab), key(Key::enter)}, true},
    };
    for (int number = 0; const auto& [kind, events, expected] : cases) {
        open(kind);
        send(events);
        EXPECT_EQ(box.accepted, expected) << "case " << number;
        ++number;
    }
}

TEST_F(Dialog, AButtonNeedsThePressAndTheRelease) {
    open(DialogKind::question);
    const Point no = box.buttons[0].area.centre(), yes = box.buttons[1].area.centre();
    // Neither a release without a press nor a press on one button let go on the other gives an
    // answer.
    send({pointer(Kind::pointer_up, yes), pointer(Kind::pointer_down, yes),
          pointer(Kind::pointer_up, no)});
    EXPECT_EQ(box.accepted, std::nullopt);
    send({pointer(Kind::pointer_down, no), pointer(Kind::pointer_up, no)});
    EXPECT_EQ(box.accepted, false);
}

TEST_F(Dialog, ThePointerSelectsInALineThatHasScrolled) {
    open(DialogKind::prompt, std::string(200, 'a') + "end");
    const Rect field = box.field->area;
    // The line of 203 characters is scrolled to its end, so dragging from the right edge to the
    // middle selects about half a field of it, 17 to 27 characters. Ending in "aend" proves that
    // the scroll was reckoned in; otherwise the selection would lie among the first letters.
    send({pointer(Kind::pointer_down, {field.right - 1, field.centre().y}),
          pointer(Kind::pointer_move, field.centre()), pointer(Kind::pointer_up, field.centre())});
    const std::string selection(editor_selection(box.field->editor));
    EXPECT_THAT(selection, testing::EndsWith("aend"));
    EXPECT_NEAR(selection.size(), 22, 5);

    paint();
    picture.save("dialog_long_answer");
    // Looks at a strip from just inside the field's right edge to near the panel's edge: no letter
    // may run out there.
    EXPECT_EQ(picture.count({field.right - 12, field.top, box.panel.right - 6, field.bottom},
                            palette::ink, 30),
              0);
}

TEST_F(Dialog, AMaskedAnswerLooksTheSameWhateverItIs) {
    const auto ink_of = [&](DialogKind kind, std::string_view answer) {
        open(kind, answer);
        paint();
        return picture.count(box.field->area, palette::ink, 60);
    };
    // Both answers have four characters, but "WżW☃" takes 7 bytes and is wider in plain type. The
    // mask may therefore depend on the number of characters alone. The plain prompt below shows
    // that the count does tell the two apart.
    EXPECT_EQ(ink_of(DialogKind::masked_prompt, "iiii"), ink_of(DialogKind::masked_prompt, "WżW☃"));
    EXPECT_GT(ink_of(DialogKind::masked_prompt, "iiii"), ink_of(DialogKind::masked_prompt, "iii"));
    EXPECT_NE(ink_of(DialogKind::prompt, "iiii"), ink_of(DialogKind::prompt, "WżW☃"));
}

TEST_F(Dialog, EachKindStandsOnTheDimmedPicture) {
    const std::tuple<DialogKind, std::string, std::string> kinds[]{
        {DialogKind::prompt, "prompt", "World name"},
        {DialogKind::masked_prompt, "password", "Password"},
        {DialogKind::question, "question",
         "Your username will be changed to Ada,\r\nis that right?"},
        {DialogKind::message, "message", "Connection lost!"},
        {DialogKind::error, "error", "Something #1 went wrong: " + std::string(5000, 'W')},
    };
    for (const auto& [kind, name, text] : kinds) {
        box = dialog_box(canvas, kind, text, "meadow");
        paint();
        picture.save("dialog_" + name);
        // The corner lies outside the panel, so it shows the sky colour after dimming.
        EXPECT_EQ(picture.count({0, 0, 1, 1}, rgb(41, 97, 152), 4), 1) << name;
        EXPECT_GT(picture.count(box.panel, palette::navy, 30), 200) << name;
        EXPECT_GT(box.panel.top, 44) << name;
        // A strip of 20 by 100 pixels at the panel's right margin. All 2000 must be bare cream, so
        // even 5000 letters without a space may not reach into it.
        const Rect side = Rect::sized(box.panel.right - 30, picture_area.centre().y - 50, 20, 100);
        EXPECT_EQ(picture.count(side, palette::cream), 2000) << name;

        const DialogButton& button = box.buttons.back();
        EXPECT_GT(picture.count(button.area, button.shades.base), 5000) << name;
        // Hovering must change the button's shade, so hardly any of its base colour is left after
        // the repaint.
        send({pointer(Kind::pointer_move, button.area.centre())});
        paint();
        EXPECT_LT(picture.count(button.area, button.shades.base), 50) << name;
    }
}

} // namespace
} // namespace tolvane
