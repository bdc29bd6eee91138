/*
 * Runs one frame of the windows and draws them. The step ticks the windows in three passes over
 * one rectangle that changes in between: the whole area first, then what the keyboard leaves, then
 * that space shifted by the zoom focus. Events raised on the way wait in the UI's queue and are
 * routed after the last pass.
 */
#include "windows/window_driver.h"

#include "engine/engine.h"
#include "ui/drawing.h"
#include "windows/router.h"
#include "windows/window_kinds.h"
#include "windows/windows.h"

namespace tolvane {
namespace {

/// What is left of the zoom focus after a frame.
constexpr double zoom_focus_decay = 0.95;

// An edge set to `room_edge` follows the current room, whose size is read anew at each call.
Rect window_area(const Windows& windows) {
    const Room& room = room_current(windows.ui.engine);
    const Rect& set = windows.registry.area;
    return {set.left, set.top, set.right == room_edge ? room.width : set.right,
            set.bottom == room_edge ? room.height : set.bottom};
}

/// Ticks, in their order, the open windows that are laid out in `area`.
void tick_open(Windows& windows, Fit fit, const Rect& area) {
    for (const WindowType type : window_tick_order) {
        if (window_kind(type).fit == fit && shs_show_isopen(windows, type)) {
            wle_tick(windows.ui, window_root(windows, type), area);
        }
    }
}

} // namespace

void XWindow_totalstep(Windows& windows) {
    Ui& ui = windows.ui;
    // At a room speed of 60, polls fall on frames 60, 120 and so on.
    if (++windows.timer % ui.engine.room_speed == 0 && shs_show_isopen(windows, wt_update)) {
        update_poll(windows);
    }

    Rect area = window_area(windows);
    ui.input.zoom_focus_pos *= zoom_focus_decay;
    tick_open(windows, Fit::whole, area);
    area.bottom = keyboard_top(windows).value_or(area.bottom);

    tick_open(windows, Fit::above_keyboard, area);
    toast_count_down(windows);

    // A centred window moves by half of this.
    area.top -= 2 * ui.input.zoom_focus_pos;
    login_check_account(windows);
    tick_open(windows, Fit::focus_shifted, area);

    // An event is dequeued after it has been routed, since its element and name are read from the
    // queue.
    for (; !wle_event_empty(ui); wle_event_dequeue(ui)) {
        XHandler(windows, wle_event_element(ui), wle_event_name(ui));
    }
}

void XWindow_totaldraw(Windows& windows) {
    for (const WindowType type : window_draw_order) {
        if (shs_show_isopen(windows, type)) {
            wle_draw(windows.ui, window_root(windows, type), 1, true);
        }
    }
}

} // namespace tolvane
