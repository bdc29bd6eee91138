/*
 * Queues what elements report until it is taken out, oldest first. Registering checks the element
 * and then the filter script, so refused events never enter the queue.
 */
#include "ui/events.h"

#include "engine/engine.h"
#include "ui/ui.h"

namespace tolvane {
namespace {

bool passes_filter(Ui& ui, ElementId id, UiEvent event) {
    const ScriptId filter = ui.events.handler_remap;
    // With no script behind the id, every event passes.
    return !ui.engine.scripts.find(filter) ||
           is_true(script_call(ui.engine, filter, {number_of(id), name_of(event)}).real());
}

} // namespace

std::string_view name_of(UiEvent event) {
    // Indexed by the enum's value, so the order must match UiEvent.
    constexpr std::string_view names[] = {"mouse-hover",  "!mouse-hover", "mouse-press",
                                          "!mouse-press", "keypress",     "submit",
                                          "!tween"};
    return names[number_of(event)];
}

void wle_register_event(Ui& ui, ElementId id, UiEvent event) {
    if (!ui.elements[id].style->disable_events && passes_filter(ui, id, event)) {
        ui.events.queue.push_back({id, event});
    }
}

void wle_register_handler(Ui& ui, ScriptId script) {
    ui.events.handler_remap = script;
}

bool wle_event_empty(const Ui& ui) {
    return ui.events.queue.empty();
}

ElementId wle_event_element(const Ui& ui) {
    return ui.events.queue[ui.events.head].element;
}

UiEvent wle_event_name(const Ui& ui) {
    return ui.events.queue[ui.events.head].event;
}

void wle_event_dequeue(Ui& ui) {
    UiEvents& events = ui.events;
    // Advancing head avoids shifting the rest. Clearing at the end keeps head inside any queue
    // that is not empty, which lets wle_event_empty look at the queue alone.
    if (++events.head >= events.queue.size()) {
        events.queue.clear();
        events.head = 0;
    }
}

} // namespace tolvane
