/*
 * Lays out one modal box, changes it as events arrive and paints it. dialog_box picks the font and
 * breaks the text first, because the panel's height follows from the lines, and the places of the
 * buttons and the field follow from the panel. Events then go to handle_typing or handle_pointer,
 * which set accepted once there is an answer; closing the box is left to the caller. While focus
 * is empty the keyboard belongs to the field, so a box without a field must keep a button focused.
 */
#include "platform/dialog_box.h"

#include "utf8/utf8.h"

#include <algorithm>

namespace tolvane {
namespace {

using Kind = InputEvent::Kind;

constexpr double margin = 40;
constexpr double gap = 26;
constexpr double badge_size = 88;
constexpr double text_top = 62; ///< Within the panel, below the badge that sits on its edge.
constexpr double tallest_text = 400;
constexpr double largest_text = 28;
constexpr double field_height = 64;
constexpr Point button_size{200, 64};
constexpr int badge_frames = 5;

/// The length in bytes of the first line of `text`: up to a line feed, or else the last blank that
/// fits, or else the last character that does.
std::size_t first_line(Canvas& canvas, const Font& font, std::string_view text, double width) {
    // Zero stands for no blank yet, so a blank at the very start is no place to break.
    std::size_t last_blank = 0;
    for (std::size_t end = 0; end < text.size();) {
        const std::size_t start = end;
        const char32_t character = utf8_next(text, end);
        if (character == '\n') {
            return start;
        }
        // Noted before the width is checked, so a blank that itself overflows still ends the line
        // after the whole word. If four characters fit, "ab cd" overflows at "d" and breaks at the
        // blank, giving "ab" and then "cd".
        last_blank = character == ' ' ? start : last_blank;
        width -= canvas.text_width(font, text.substr(start, end - start));
        // The first character is taken even if it is too wide; otherwise wrap would get a length
        // of zero and make no progress.
        if (width < 0 && start > 0) {
            return last_blank > 0 ? last_blank : start;
        }
    }
    return text.size();
}

/// Breaks `text` into the box's lines in its font. Says whether all of it found room.
bool wrap(DialogBox& box, Canvas& canvas, std::string_view text, double width) {
    box.lines.clear();
    // At least 1, so that the loop below ends even for a font that reports no height. With a line
    // height of 40, tallest_text gives room for ten lines.
    const double line_height = std::max(1.0, canvas.line_height(box.font));
    for (double room = tallest_text; !text.empty() && room >= line_height; room -= line_height) {
        const std::size_t length = first_line(canvas, box.font, text, width);
        box.lines.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
        // Drops just the one character that caused the break. In "a\n\nb" the second line feed
        // therefore yields an empty line.
        if (text.starts_with(' ') || text.starts_with('\n')) {
            text.remove_prefix(1);
        }
    }
    return text.empty();
}

void set_text(DialogBox& box, Canvas& canvas, std::string_view text, double width) {
    for (const double size : {largest_text, 23.0, 18.0}) {
        box.font = house_font(size);
        if (wrap(box, canvas, text, width)) {
            return;
        }
    }
    // Reached when even the smallest size leaves text over; the lines are then those that fitted
    // at that size.
    box.lines.back() += "…";
}

/// Wide enough, within reason, for `text` to break only where its writer broke it.
double width_for(Canvas& canvas, std::string_view text) {
    double widest = 0;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        widest = std::max(widest, canvas.text_width(house_font(largest_text), line));
        // The last line has no line feed to skip, hence the limit to what is left.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
    // dialog_box takes both margins off again. A widest line of 700 gives 781, one of 300 is
    // raised to 720, and one of 1000 is held to 960 and wraps at 880.
    return std::clamp(widest + 2 * margin + 1, 720.0, 960.0);
}

std::vector<DialogButton> buttons_for(DialogKind kind) {
    switch (kind) {
    case DialogKind::question: return {{"No", palette::coral, false}, {"Yes", palette::leaf, true}};
    case DialogKind::message:
    case DialogKind::error: return {{"OK", palette::sky, true}};
    default: return {{"Cancel", palette::stone, false}, {"OK", palette::leaf, true}};
    }
}

void place_buttons(DialogBox& box) {
    const double stride = button_size.x + gap;
    // The last button has no gap after it. Two buttons take 2 * 226 - 26 = 426, so the row starts
    // 213 left of the centre.
    double left = box.panel.centre().x - (stride * box.buttons.size() - gap) / 2;
    for (DialogButton& button : box.buttons) {
        button.area = Rect::sized(left, box.panel.bottom - margin - button_size.y, button_size.x,
                                  button_size.y);
        left += stride;
    }
}

/// The keyboard goes round the buttons and then, where there is one, the field.
void move_focus(DialogBox& box, bool backward) {
    const std::size_t count = box.buttons.size();
    const std::size_t places = count + (box.field ? 1 : 0);
    // The field counts as the place after the last button. With two buttons and a field, Tab goes
    // from 2 to 0, and Shift+Tab from 0 to 2, which is the field again. Going back adds places - 1
    // because the numbers are unsigned.
    const std::size_t next = (box.focus.value_or(count) + (backward ? places - 1 : 1)) % places;
    box.focus = next < count ? std::optional(next) : std::nullopt;
}

void handle_typing(DialogBox& box, const WindowEvent& event) {
    // Without this, an Enter still held from before the box opened would answer it at once.
    box.has_had_key |= !event.repeated;
    if (!box.has_had_key) {
        return;
    }
    const Key key = event.key;
    if (key == Key::escape) {
        box.accepted = false;
    } else if (key == Key::enter || (box.focus && key == Key::space)) {
        // Enter in the field accepts, while on a button it gives that button's answer. Space does
        // so only on a button, since in the field it is a character to type.
        box.accepted = !box.focus || box.buttons[*box.focus].accepts;
    } else if (key == Key::tab) {
        move_focus(box, event.shift);
    } else if (!box.focus) {
        // An empty focus implies a field: boxes without one open with a button focused, and
        // nothing takes that focus away.
        field_type(*box.field, event);
    } else if (key == Key::left || key == Key::right) {
        box.focus = key == Key::left ? 0 : box.buttons.size() - 1;
    }
}

/// A button answers when a press both begins and ends on it.
void handle_pointer(DialogBox& box, Canvas& canvas, const WindowEvent& event) {
    box.hovered.reset();
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        if (box.buttons[i].area.contains(event.position)) {
            box.hovered = i;
        }
    }
    if (event.kind == Kind::pointer_down) {
        // A press beside the buttons stores none, so dragging onto a button and releasing there
        // answers nothing.
        box.pressed = box.hovered;
        box.selecting = box.field && box.field->area.contains(event.position);
    } else if (event.kind == Kind::pointer_up) {
        // The first test is needed because two empty values compare equal.
        if (box.pressed && box.pressed == box.hovered) {
            box.accepted = box.buttons[*box.pressed].accepts;
        }
        box.pressed.reset();
        box.selecting = false;
    }
    if (box.selecting) {
        box.focus.reset();
        // The press places the caret, and moves while it is held pass true to extend the
        // selection.
        field_point(*box.field, canvas, event.position.x, event.kind == Kind::pointer_move);
    }
}

void paint_panel(const DialogBox& box, Canvas& canvas) {
    constexpr double radius = 32, outline = 4, lip = 10;
    const Rect inside = box.panel.grown(-outline);
    canvas.fill_rounded(box.panel.moved({0, 12}).grown(4), radius + 4, palette::ink, 0.3);
    canvas.fill_rounded(box.panel, radius, palette::ink, 1);
    canvas.fill_rounded(inside, radius - outline, palette::parchment, 1);
    canvas.fill_rounded({inside.left, inside.top, inside.right, inside.bottom - lip},
                        radius - outline, palette::cream, 1);
    const Rect badge = Rect{}.grown(badge_size / 2).moved({box.panel.centre().x, box.panel.top});
    paint_asset(canvas, "platform/dialog_badges.svg", badge, number_of(box.kind), badge_frames);
}

} // namespace

DialogBox dialog_box(Canvas& canvas, DialogKind kind, std::string_view text,
                     std::string_view answer, const Dialogs::Fits& fits) {
    const bool asks = kind == DialogKind::prompt || kind == DialogKind::masked_prompt;
    const double width = asks ? 820 : width_for(canvas, text);
    DialogBox box{.kind = kind, .buttons = buttons_for(kind)};
    set_text(box, canvas, text, width - 2 * margin);

    const double text_bottom = text_top + canvas.line_height(box.font) * box.lines.size();
    const double field_top = text_bottom + 18;
    // One line of height 40 gives 62 + 40 + 26 + 64 + 40 = 232; a field adds 18 + 64, making 314.
    const double height =
        (asks ? field_top + field_height : text_bottom) + gap + button_size.y + margin;
    box.panel = Rect::sized(-width / 2, -height / 2, width, height).moved(picture_area.centre());
    place_buttons(box);
    if (asks) {
        box.field = {.area = Rect::sized(margin, field_top, width - 2 * margin, field_height)
                                 .moved(box.panel.corner()),
                     .echo =
                         kind == DialogKind::prompt ? Dialogs::Echo::plain : Dialogs::Echo::masked,
                     .editor = {.text = std::string(answer), .fits = fits}};
        // Selected, a text that must be shortened would go at the first key.
        LineEditor& editor = box.field->editor;
        editor_select_all(editor);
        // An empty fits sets no limit, and calling it would throw. Moving the anchor to the caret
        // undoes the selection.
        if (fits && !fits(answer)) {
            editor.anchor = editor.caret;
        }
    } else {
        box.focus = box.buttons.size() - 1;
    }
    return box;
}

void dialog_box_handle(DialogBox& box, Canvas& canvas, const WindowEvent& event) {
    switch (event.kind) {
    case Kind::key_down:
    case Kind::text: handle_typing(box, event); break;
    case Kind::pointer_down:
    case Kind::pointer_move:
    case Kind::pointer_up:
        if (event.button == Button::left) {
            handle_pointer(box, canvas, event);
        }
        break;
    // Closing the window counts as a refusal, even for a box whose single button accepts.
    case Kind::quit: box.accepted = false; break;
    case Kind::key_up:
    case Kind::wheel: break;
    }
}

void dialog_box_paint(DialogBox& box, Canvas& canvas, bool caret_lit) {
    paint_veil(canvas, 0.5);
    paint_panel(box, canvas);
    const double line_height = canvas.line_height(box.font);
    Point at{box.panel.centre().x, box.panel.top + text_top + line_height / 2};
    for (const std::string& line : box.lines) {
        paint_centred(canvas, box.font, line, at, palette::navy);
        at.y += line_height;
    }
    if (box.field) {
        field_paint(*box.field, canvas, !box.focus, caret_lit);
    }
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        const DialogButton& button = box.buttons[i];
        if (box.focus == i) {
            canvas.fill_rounded(button.area.grown(5), 23, palette::sun.base, 1);
        }
        // The pressed look needs the pointer on the button as well, in line with handle_pointer,
        // where a release elsewhere gives no answer.
        const ButtonState touched = box.pressed == i ? ButtonState::pressed : ButtonState::hovered;
        paint_button(canvas, button.area, button.label, button.shades,
                     box.hovered == i ? touched : ButtonState::resting);
    }
}

} // namespace tolvane
