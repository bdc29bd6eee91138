// What the elements have to report, in one queue for all windows.
#pragma once

#include "ui/element.h"

namespace tolvane {

struct Ui;

enum class UiEvent {
    mouse_hover,   ///< The pointer came over the element.
    mouse_unhover, ///< It left.
    mouse_press,   ///< The left button went down over the element.
    mouse_release, ///< It came up over the element.
    keypress,      ///< A text box's text was edited.
    submit,        ///< Enter or Tab found no next text box.
    tween_end,
};

struct UiEvents {
    struct Entry {
        ElementId element;
        UiEvent event;
    };

    std::vector<Entry> queue;
    std::size_t head = 0; ///< The entries before it have been handled.
    ScriptId handler_remap = ScriptId::none;
};

/// The name by which scripts know an event, such as "mouse-press" or "!tween".
std::string_view name_of(UiEvent event);

/// Queues an event, unless the element's events are disabled or the filter refuses it.
void wle_register_event(Ui& ui, ElementId id, UiEvent event);

/// Sets the filter: a script that is given an element id and an event's name, and returns true to
/// let the event into the queue.
void wle_register_handler(Ui& ui, ScriptId script);

bool wle_event_empty(const Ui& ui);

/// The element of the oldest event. The queue must not be empty, here and below.
ElementId wle_event_element(const Ui& ui);

/// What the oldest event reports.
UiEvent wle_event_name(const Ui& ui);

/// Removes the oldest event.
void wle_event_dequeue(Ui& ui);

} // namespace tolvane
