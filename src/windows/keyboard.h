// The on-screen keyboard. Its keys go into the typed-text buffer, as those of a real one do.
#pragma once

#include "ui/element.h"

namespace tolvane {

struct Windows;

struct KeyboardWindow {
    bool shift = false; ///< Holds for one key.
};

/// Slides the keyboard up. It stays until its close key is pressed.
void shs_show_keyboard(Windows& windows);

/// Whether the keyboard comes up by itself when a text box is pressed or selected.
void shs_show_toggle_keyboard(Windows& windows, double flag);

/// Where the other windows must end, while the keyboard is open.
std::optional<double> keyboard_top(const Windows& windows);

/// Types what the key shows: in lower case, unless shift is on.
void keyboard_type(Windows& windows, ElementId key);

/// Switches shift on or off, and the light of `key` with it.
void keyboard_toggle_shift(Windows& windows, ElementId key);

/// Has the focused text box delete once.
void keyboard_backspace(Windows& windows);

/// Closes the keyboard and takes the focus away.
void keyboard_dismiss(Windows& windows);

// Each slides one set of keys in, and the others out.
void keyboard_show_letters(Windows& windows);
void keyboard_show_numbers(Windows& windows);
void keyboard_show_symbols(Windows& windows);

} // namespace tolvane
