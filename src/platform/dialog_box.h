// One modal box: its layout, what input does to it, and its picture. It knows no window.
#pragma once

#include "platform/look.h"
#include "platform/text_field.h"

namespace tolvane {

/// In the order of the badges' frames.
enum class DialogKind { prompt, masked_prompt, question, message, error };

struct DialogButton {
    std::string_view label;
    palette::Shades shades;
    bool accepts;
    Rect area;
};

struct DialogBox {
    DialogKind kind;
    Rect panel;
    Font font;
    std::vector<std::string> lines;
    std::optional<TextField> field;
    std::vector<DialogButton> buttons; ///< The one that accepts is the last.

    /// The button that the keyboard is on; none while it is in the field.
    std::optional<std::size_t> focus;
    std::optional<std::size_t> hovered;
    std::optional<std::size_t> pressed;
    bool selecting = false; ///< A press that began in the field is still held.
    /// Until a fresh key is pressed, repeats come from one that was held when the box opened.
    bool has_had_key = false;

    std::optional<bool> accepted; ///< Set once the player has answered.
};

/// A box that says `text`. A prompt's field starts with `answer`, and keeps what is typed to what
/// `fits` accepts; the answer is selected unless it does not fit, when the caret follows it.
DialogBox dialog_box(Canvas& canvas, DialogKind kind, std::string_view text,
                     std::string_view answer = {}, const Dialogs::Fits& fits = {});

void dialog_box_handle(DialogBox& box, Canvas& canvas, const WindowEvent& event);

/// Darkens the picture and paints the box over it.
void dialog_box_paint(DialogBox& box, Canvas& canvas, bool caret_lit);

} // namespace tolvane
