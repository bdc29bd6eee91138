#include "windows/keyboard.h"

#include "engine/engine.h"
#include "ui/tween.h"
#include "utf8/utf8.h"
#include "windows/windows.h"

#include <utility>

namespace tolvane {
namespace {

ElementId shift_key(const Windows& windows) {
    return window_find(windows, wt_keyboard, "keyboard.shiftkey");
}

void light_shift_key(Windows& windows, ElementId key) {
    wle_perform(windows.ui, key, windows.keyboard.shift ? Slot::on_special : Slot::on_unspecial,
                false);
}

} // namespace

void shs_show_keyboard(Windows& windows) {
    window_open(windows, wt_keyboard);
}

void shs_show_toggle_keyboard(Windows& windows, double flag) {
    windows.ui.input.kb_when_tb = is_true(flag);
}

std::optional<double> keyboard_top(const Windows& windows) {
    const ElementId panel = window_find(windows, wt_keyboard, "window");
    if (!shs_show_isopen(windows, wt_keyboard) || panel == ElementId::none) {
        return std::nullopt;
    }
    return std::min(room_current(windows.ui.engine).height, windows.ui.elements[panel].y1);
}

void keyboard_type(Windows& windows, ElementId key) {
    // A bare "#" would be drawn as a line break, so that key's label is escaped.
    const std::string& label = windows.ui.elements[key].text;
    const std::string text = label == text_escape("#") ? "#" : label;
    std::string& typed = windows.ui.engine.input.typed;
    if (std::exchange(windows.keyboard.shift, false)) {
        typed += upper_case(text);
        light_shift_key(windows, shift_key(windows));
    } else {
        typed += lower_case(text);
    }
}

void keyboard_toggle_shift(Windows& windows, ElementId key) {
    windows.keyboard.shift = !windows.keyboard.shift;
    light_shift_key(windows, key);
}

void keyboard_backspace(Windows& windows) {
    windows.ui.input.tb_simulate_back = true;
}

void keyboard_dismiss(Windows& windows) {
    window_play(windows, wt_keyboard, Slot::on_close);
    windows.ui.input.focus_item = ElementId::none;
}

void keyboard_show_letters(Windows& windows) {
    window_play(windows, wt_keyboard, Slot::on_unextrawindow);
    // The states that slide the other two sets are also those that light the shift key.
    light_shift_key(windows, shift_key(windows));
}

void keyboard_show_numbers(Windows& windows) {
    window_play(windows, wt_keyboard, Slot::on_extrawindow);
    window_play(windows, wt_keyboard, Slot::on_unspecial);
}

void keyboard_show_symbols(Windows& windows) {
    window_play(windows, wt_keyboard, Slot::on_special);
}

} // namespace tolvane
