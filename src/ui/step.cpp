#include "ui/step.h"

#include "engine/engine.h"
#include "ui/layout.h"
#include "ui/scroll_box.h"
#include "ui/traversal.h"
#include "ui/tween.h"
#include "ui/ui.h"

#include <utility>

namespace tolvane {
namespace {

constexpr double spinner_degrees_per_frame = 5;

/// Unlike `Rect::contains`, counts all four edges as inside.
bool touches(const Rect& area, Point point) {
    return point.x >= area.left && point.x <= area.right && point.y >= area.top &&
           point.y <= area.bottom;
}

/// No element hides another from the pointer: all that lie under it get the events.
PointerContact follow_pointer(Ui& ui, ElementId id, Point pointer) {
    Element& element = ui.elements[id];
    PointerContact contact{.position = pointer, .over = touches(element.area(), pointer)};
    if (contact.over != element.mouse_hover) {
        wle_register_event(ui, id, contact.over ? UiEvent::mouse_hover : UiEvent::mouse_unhover);
        element.mouse_hover = contact.over;
        wle_perform(ui, id, contact.over ? Slot::on_hover : Slot::on_unhover, false);
    }
    if (!contact.over) {
        return contact;
    }
    const auto& buttons = ui.engine.input.buttons;
    if (buttons.pressed(Button::left)) {
        contact.pressed = true;
        wle_register_event(ui, id, UiEvent::mouse_press);
    } else if (buttons.held(Button::left)) {
        contact.held = true;
    } else if (buttons.released(Button::left)) {
        wle_register_event(ui, id, UiEvent::mouse_release);
    }
    return contact;
}

/// Returns whether the walk should go on into the element's subtree.
bool step_element(Ui& ui, ElementId id, Point pointer, Point origin, bool& layout_requested) {
    Element& element = ui.elements[id];
    const double alpha_before_tween = element.style->alpha;
    if (element.tween) {
        step_tween(ui, id, layout_requested);
    }
    const Room& room = room_current(ui.engine);
    if (!element.area().moved(origin).overlaps({0, 0, room.width, room.height})) {
        return false;
    }
    const PointerContact contact = follow_pointer(ui, id, pointer);
    switch (element.element_type) {
    case ElementType::text_box: step_text_box(ui, id, contact); break;
    case ElementType::spinner: element.animation += spinner_degrees_per_frame; break;
    case ElementType::scroll_box:
        step_scroll_box(ui, id, contact, origin, alpha_before_tween);
        return false;
    default: break;
    }
    return true;
}

void step_tree(Ui& ui, ElementId root, Point pointer, Point origin, bool& layout_requested) {
    const auto tree = traversal_of(ui, root);
    // An event filter may replace children, and the rest of the list is then out of date.
    for (std::size_t at = 0; at < tree->entries.size() && ui.elements[root].child_cache == tree;) {
        const auto [id, skip] = tree->entries[at];
        at = step_element(ui, id, pointer, origin, layout_requested) ? at + 1 : skip;
    }
}

} // namespace

void wle_tick(Ui& ui, ElementId root, const Rect& area) {
    ui.tween_factor = 60.0 / ui.engine.room_speed;
    const bool layout_requested = wle_step(ui, root, pointer_in_room(ui.engine));
    if (layout_requested || ui.elements[root].area() != area) {
        wle_position(ui, root, area);
    }
}

bool wle_step(Ui& ui, ElementId root, Point pointer) {
    bool layout_requested =
        std::exchange(ui.elements[root].content_changed, false) || tween_needs_layout(ui, root);
    step_tree(ui, root, pointer, {}, layout_requested);
    return layout_requested;
}

void step_scrolled_tree(Ui& ui, ElementId root, Point pointer, Point origin) {
    // The window finds the tweens in here by itself, from their second frame on.
    bool layout_requested = false;
    step_tree(ui, root, pointer, origin, layout_requested);
}

} // namespace tolvane
