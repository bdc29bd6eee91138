// Window documents: a <constants>, a <styles> and a <layout> section, in any order.
#pragma once

#include "ui/element.h"

namespace tolvane {

struct Ui;

/// Builds the document's tree under the theme of this moment, lays it out over the room and
/// returns its root. A malformed document is a fatal error.
ElementId wle_load(Ui& ui, std::string_view document);

/// Replaces the children of `container`, an element of the window `root`, with those of `markup`,
/// read with that window's styles and constants. The next tick lays the window out again.
void wle_replace_children(Ui& ui, ElementId root, ElementId container, std::string_view markup);

/// The same, but after the children that `container` has. A long list is best added a row at a
/// time, which spares it megabytes of markup.
void append_children(Ui& ui, ElementId root, ElementId container, std::string_view markup);

} // namespace tolvane
