/*
 * Opens the update window when the check returns 1, then moves its bar toward the download's
 * progress one poll at a time. The update is applied from a poll, once both the progress and the
 * bar itself are full.
 */
#include "windows/update_window.h"

#include "ui/tree.h"
#include "ui/tween.h"
#include "windows/windows.h"

namespace tolvane {
namespace {

/// Less than the second between two polls.
constexpr double bar_seconds = 0.8;

/// A bar this many pixels short of its target counts as full.
constexpr double bar_slack = 5;

} // namespace

void shs_show_update(Windows& windows) {
    if (shs_update_check(windows.client) == 1) {
        window_build(windows, wt_update);
        windows.update.start(windows.client);
        window_open(windows, wt_update);
    }
}

void update_poll(Windows& windows) {
    Ui& ui = windows.ui;
    const ElementId box = window_find(windows, wt_update, "update.progressbox");
    const ElementId bar = wle_find(ui, box, "update.progress");
    if (bar == ElementId::none || ui.elements[bar].tween) {
        return;
    }
    const double progress = windows.update.progress(windows.client);
    Styling& target = ui.elements[wle_tween(ui, bar)].style.edit();
    target.tween_type = number_of(TweenType::ease);
    target.tween_speed = bar_seconds;
    target.width = ui.elements[box].area().width() * progress;
    // The width is where the bar stands now, not where it is going: in a box 200 wide with
    // progress 1, the update is applied from a width of 195.
    if (progress >= 1 && ui.elements[bar].style->width >= target.width - bar_slack) {
        shs_update_apply(windows.client);
    }
}

} // namespace tolvane
