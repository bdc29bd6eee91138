// The field of a prompt: a line being edited, as it is shown and pointed at.
#pragma once

#include "engine/host.h"
#include "platform/line_editor.h"

namespace tolvane {

struct TextField {
    Rect area;
    Dialogs::Echo echo = Dialogs::Echo::plain;
    LineEditor editor;
    std::size_t first_shown = 0; ///< A line that is too long scrolls by whole characters.
    /// The last typing or paste was cut to fit; the field's ring says so until the next key.
    bool at_limit = false;
};

/// Acts on typed text and on keys, those of the clipboard among them. A masked text is never
/// copied.
void field_type(TextField& field, const WindowEvent& event);

/// Puts the caret between the characters nearest to `x`.
void field_point(TextField& field, Canvas& canvas, double x, bool selecting);

/// Scrolls to the caret, and paints the field.
void field_paint(TextField& field, Canvas& canvas, bool focused, bool caret_lit);

} // namespace tolvane
