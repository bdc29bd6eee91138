// The colours, fonts and texts that the built-in windows start with.
#pragma once

#include "ui/constants.h"

namespace tolvane {

/// The "@c_" colours, "@f_" fonts and "@txt_" texts, until a game sets its own.
ConstantMap default_theme();

} // namespace tolvane
