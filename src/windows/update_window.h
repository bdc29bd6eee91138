// The window that shows an update's progress, and ends the game when it is complete.
#pragma once

#include "core/updates.h"

#include <functional>

namespace tolvane {

struct Windows;

/// What downloads the update. The client's own functions cannot, and end the program saying so.
struct UpdateSource {
    std::function<void(Client&)> start = shs_update_start;
    std::function<double(Client&)> progress = shs_update_progress; ///< From 0 to 1.
};

/// Starts the update and opens the window, if the service has reported a newer version.
void shs_show_update(Windows& windows);

/// Sends the bar toward the current progress, and applies the update once the bar stands full.
void update_poll(Windows& windows);

} // namespace tolvane
