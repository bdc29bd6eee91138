// The built-in window documents, put together from the files of assets/windows. The README there
// describes the few directives by which they share their parts.
#pragma once

#include "windows/registry.h"

namespace tolvane {

/// The whole document, ready for `shs_show_replace`: a starting point for a game's own.
std::string built_in_document(WindowType type);

} // namespace tolvane
