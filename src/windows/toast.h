// The message toast, which slides in at the top left and shows one text at a time.
#pragma once

#include "engine/value.h"

#include <queue>

namespace tolvane {

struct Windows;

struct Toast {
    int waittime = 0; ///< Frames until it slides out. It means nothing while the toast is closed.
    std::queue<std::string> message_queue; ///< Empty whenever the toast is closed.
};

/// Shows a text or a number for five seconds, after those that are waiting.
void shs_show_message(Windows& windows, const Value& text);

/// One frame of the display time.
void toast_count_down(Windows& windows);

/// Shows the text that has waited longest, if there is one.
void toast_show_next(Windows& windows);

} // namespace tolvane
