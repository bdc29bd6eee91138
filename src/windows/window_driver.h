// One frame of the windows. They are neither modal nor stacked: every open one is ticked and drawn,
// in a fixed order.
#pragma once

namespace tolvane {

struct Windows;

/// Runs the windows' timed work, ticks the open ones in the space that the on-screen keyboard
/// leaves them, and then routes every event that the ticks raised.
void XWindow_totalstep(Windows& windows);

/// Draws the open windows, the toast and the keyboard on top.
void XWindow_totaldraw(Windows& windows);

} // namespace tolvane
