// What each event of the layout engine means to the windows.
#pragma once

#include "ui/events.h"

namespace tolvane {

struct Windows;

/// Acts on one event. A press or a submit goes by the element's name, whatever window it is in.
void XHandler(Windows& windows, ElementId element, UiEvent event);

} // namespace tolvane
