// One-line text boxes, and the keyboard focus that at most one of them has.
#pragma once

#include "ui/step.h"

namespace tolvane {

/// What text boxes need of the on-screen keyboard.
class OnScreenKeyboard {
public:
    virtual ~OnScreenKeyboard() = default;

    virtual bool keyboard_is_open() const = 0;
    /// May be called in the middle of a tick, and may load a document.
    virtual void open_keyboard() = 0;
};

struct TextInput {
    ElementId focus_item = ElementId::none;
    bool kb_when_tb = false;       ///< `wle_focus` opens the on-screen keyboard.
    bool tb_simulate_back = false; ///< The next focused box to be stepped deletes once.
    /// Falls while the on-screen keyboard has pushed the focused box over the top of the room.
    /// Whoever ticks the windows moves them down by it, and lets it decay.
    double zoom_focus_pos = 0;

    bool tab_pressed = false; ///< Tab was down when a focused box was last stepped.
    /// The frame whose Enter has been used, so that it does not act again in the next box.
    std::optional<std::uint64_t> enter_used_in;
    // Scratch, so that an idle box allocates nothing.
    std::string text_before_edit;
    std::string stars;
};

/// Gives `id` the keyboard focus, and opens the on-screen keyboard if that option is on.
void wle_focus(Ui& ui, ElementId id);

/// Focuses the box and selects all its text. Does nothing for none.
void wle_textbox_select_all(Ui& ui, ElementId id);

/// One frame of a text box: it takes the focus when pressed, and edits while it has it.
void step_text_box(Ui& ui, ElementId id, const PointerContact& pointer);

/// The box's text, or for a password a "*" for each character. Valid until the next call.
std::string_view shown_text(Ui& ui, const Element& box);

} // namespace tolvane
