// How the service windows look in this game.
#pragma once

namespace tolvane {

struct Windows;

/// Sets the colours and fonts, which must happen before any window is shown.
void window_theme_set(Windows& windows);

} // namespace tolvane
