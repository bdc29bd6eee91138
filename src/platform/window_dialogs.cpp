#include "platform/window_dialogs.h"

#include "platform/pacer.h"

#include <iostream>

namespace tolvane {

std::optional<std::string> WindowDialogs::prompt(std::string_view caption, std::string_view text,
                                                 Echo echo, const Fits& fits) {
    const DialogBox box = run(echo == Echo::masked ? DialogKind::masked_prompt : DialogKind::prompt,
                              caption, text, fits);
    return box.accepted == true ? std::optional(box.field->editor.text) : std::nullopt;
}

bool WindowDialogs::question(std::string_view text) {
    return run(DialogKind::question, text).accepted == true;
}

void WindowDialogs::message(std::string_view text) {
    run(DialogKind::message, text);
}

void WindowDialogs::error(std::string_view text) {
    std::cerr << text << '\n';
    run(DialogKind::error, text);
}

DialogBox WindowDialogs::run(DialogKind kind, std::string_view text, std::string_view answer,
                             const Fits& fits) {
    // A box that is left alone is shown again only for its caret, and for a window that changed.
    constexpr int steps_per_showing = 6;
    constexpr int steps_per_blink = 60;
    constexpr int steps_lit = 36;

    DialogBox box = dialog_box(window.canvas(), kind, text, answer, fits);
    Pacer pacer;
    for (int idle_steps = 0; !box.accepted.has_value() && !window.closed(); pacer.wait()) {
        if (idle_steps % steps_per_showing == 0) {
            show(box, idle_steps < steps_lit);
        }
        network.read_ahead();
        idle_steps = take_input(box) ? 0 : (idle_steps + 1) % steps_per_blink;
    }
    return box;
}

/// Stops at the answer: what comes after it is meant for the game. Says whether there was any.
bool WindowDialogs::take_input(DialogBox& box) {
    bool any = false;
    while (!box.accepted.has_value()) {
        const std::optional<WindowEvent> event = window.next_event();
        if (!event) {
            break;
        }
        dialog_box_handle(box, window.canvas(), *event);
        if (box.accepted.has_value() && event->kind == InputEvent::Kind::key_down) {
            window.silence_last_key(); // The blank of a Space is still to come.
        }
        any = true;
    }
    return any;
}

void WindowDialogs::show(DialogBox& box, bool caret_lit) {
    SdlCanvas& canvas = window.canvas();
    canvas.present([&](Canvas&) {
        if (canvas.overlay) {
            canvas.overlay(canvas);
        }
        dialog_box_paint(box, canvas, caret_lit);
    });
}

} // namespace tolvane
