// One line of text being edited, with a caret and a selection. Positions count characters.
#pragma once

#include "engine/host.h"
#include "platform/window_event.h"

#include <algorithm>

namespace tolvane {

struct LineEditor {
    std::string text;
    std::size_t caret = 0;
    std::size_t anchor = 0; ///< The selection's other end; the caret's place when there is none.
    Dialogs::Fits fits;     ///< What typing and pasting may make of the text; empty for anything.

    std::size_t selection_start() const { return std::min(caret, anchor); }
    std::size_t selection_end() const { return std::max(caret, anchor); }
};

/// Typing and pasting stop at this many characters.
inline constexpr std::size_t longest_line = 1024;

void editor_select_all(LineEditor& editor);

std::string_view editor_selection(const LineEditor& editor);

/// Puts `text` in place of the selection. Line breaks and tabs inside it become blanks; other
/// control characters, and breaks at its end, are dropped. Of what is left, only the longest start
/// that still fits goes in. Says whether all of it went in.
bool editor_insert(LineEditor& editor, std::string_view text);

/// Acts on the arrows, Home, End, Backspace, Delete and Ctrl+A. Shift selects; Ctrl goes by words.
void editor_press(LineEditor& editor, const WindowEvent& key);

} // namespace tolvane
