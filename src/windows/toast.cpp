#include "windows/toast.h"

#include "engine/engine.h"
#include "windows/windows.h"

namespace tolvane {
namespace {

constexpr int display_seconds = 5;

void show_now(Windows& windows, std::string_view text) {
    if (!window_set_text(windows, wt_message, "message.title", text)) {
        throw FatalError("Message screen needs a 'message.title'-element to function properly");
    }
    windows.toast.waittime = display_seconds * windows.ui.engine.room_speed;
    window_open(windows, wt_message);
}

} // namespace

void shs_show_message(Windows& windows, const Value& text) {
    Toast& toast = windows.toast;
    window_build(windows, wt_message);
    const bool showing = toast.waittime > 0 && shs_show_isopen(windows, wt_message);
    if (showing || !toast.message_queue.empty()) {
        toast.message_queue.push(to_text(text));
    } else {
        show_now(windows, to_text(text));
    }
}

void toast_count_down(Windows& windows) {
    int& waittime = windows.toast.waittime;
    if (shs_show_isopen(windows, wt_message) && waittime > 0 && --waittime == 0) {
        window_play(windows, wt_message, Slot::on_close);
    }
}

void toast_show_next(Windows& windows) {
    std::queue<std::string>& queue = windows.toast.message_queue;
    if (!queue.empty()) {
        show_now(windows, queue.front());
        queue.pop();
    }
}

} // namespace tolvane
