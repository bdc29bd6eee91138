/*
 * Animates an element between two copies of itself, one as it was at the start and one with the
 * target values. wle_perform looks up a state and lets wle_tween make the copies, then writes the
 * state into the to-copy. step_tween blends the two into the element frame by frame, and at the
 * end finish_tween copies the final one back, releases both and raises tween_end. ui.tweening
 * holds the ids of the elements under way.
 */
#include "ui/tween.h"

#include "ui/easing.h"
#include "ui/slots.h"
#include "ui/tree.h"
#include "ui/ui.h"

#include <algorithm>

namespace tolvane {
namespace {

// The fields that blend_numbers carries over gradually. A numeric field that should be animated
// has to be listed in one of these tables.
constexpr double Element::*blended_geometry[] = {
    &Element::x1,
    &Element::y1,
    &Element::x2,
    &Element::y2,
    &Element::content_w,
    &Element::content_h,
    &Element::content_min_w,
    &Element::content_min_h,
    &Element::render_min_width,
    &Element::render_max_width,
    &Element::render_min_height,
    &Element::render_max_height,
};

constexpr double Styling::*blended_looks[] = {
    &Styling::arrow_length,          &Styling::arrow_size,         &Styling::alpha,
    &Styling::background_alpha,      &Styling::border_size,        &Styling::drop_shadow,
    &Styling::drop_shadow_intensity, &Styling::drop_shadow_spread,
};

constexpr Color Styling::*blended_colors[] = {
    &Styling::background_1, &Styling::background_2, &Styling::background_3,
    &Styling::background_4, &Styling::color,
};

ElementId make_copy(Ui& ui, ElementId id) {
    const ElementId copy = wle_create(ui, ElementType::none);
    wle_copy(ui, copy, id);
    // Or a cache that is dropped during the tween would linger in the copies.
    ui.elements[copy].child_cache.reset();
    return copy;
}

bool is_shake(const StyleMap& state) {
    const Slot tween_type = wle_hashname("tween-type");
    return std::ranges::any_of(state, [&](const StyleEntry& entry) {
        return entry.slot == tween_type &&
               tween_type_as_kept(entry.value) == number_of(TweenType::shake);
    });
}

void play_state(Ui& ui, ElementId id, Slot slot) {
    Element& element = ui.elements[id];
    const StateMap held = state_in(element, slot);
    // A shake is not recorded in last_perform, so it can be played again and again.
    if (!held || element.last_perform == slot) {
        return;
    }
    const StyleMap& state = *held;
    const bool shakes = is_shake(state);
    // Tested before wle_tween is called, as that would cut off the running tween.
    if (shakes && element.tween) {
        return;
    }
    // The to-copy starts as the element stands now, so properties that the state does not name
    // keep their present values.
    Element& target = ui.elements[wle_tween(ui, id)];
    apply_style(target, state);
    // Set at once, so that tween_needs_layout already reports the tween before its first step.
    if (std::ranges::any_of(state, steers_layout, &StyleEntry::slot)) {
        target.tween_affects_position = true;
    }
    if (!shakes) {
        // The target needs it too, because it is copied over the element when the tween finishes.
        element.last_perform = target.last_perform = slot;
    }
}

template <class Record, std::size_t count>
void blend_numbers(double Record::*const (&fields)[count], Record& blended, const Record& from,
                   const Record& to, double amount) {
    for (const auto field : fields) {
        // An amount of 0.25 between 10 and 50 gives 7.5 + 12.5 = 20.
        blended.*field = from.*field * (1 - amount) + to.*field * amount;
    }
}

void blend_style(Styling& blended, const Styling& from, const Styling& to, double amount) {
    blend_numbers(blended_looks, blended, from, to, amount);
    for (const auto field : blended_colors) {
        blended.*field = blend_colors(from.*field, to.*field, amount);
    }
}

void blend(Element& element, const Element& from, const Element& to, double amount) {
    if (to.tween_affects_position) {
        blend_numbers(blended_geometry, element, from, to, amount);
    }
    blend_style(element.style.edit(), *from.style, *to.style, amount);
}

/// Brings a copy's scrolling up to date, except where the tween has a target of its own.
void catch_up(Scrolling& copy, const Scrolling& at_start, const Scrolling& now) {
    for (const auto field : {&Scrolling::scroll, &Scrolling::momentum}) {
        // Exact comparison works because an untouched value is a plain copy. If scroll was 30 at
        // the start and is now 80, a target still at 30 becomes 80, while a target of 0 stays.
        if (copy.*field == at_start.*field) {
            copy.*field = now.*field;
        }
    }
    copy.surface = now.surface;
    copy.drag_scroll = now.drag_scroll;
    copy.drag_canvas = now.drag_canvas;
    copy.drag_y = now.drag_y;
}

void finish_tween(Ui& ui, ElementId id) {
    const Element& element = ui.elements[id];
    const Element& from = ui.elements[element.tween_from];
    const bool shook =
        ui.elements[element.tween_to].style->tween_type == number_of(TweenType::shake);
    // A shake ends where it began, so the from-copy is the one that is put back.
    const ElementId last = shook ? element.tween_from : element.tween_to;

    // The copy is as old as the tween, and must not undo what has happened to these since.
    Element& copy = ui.elements[last];
    // Compares the texts before the next line makes them equal.
    copy.content_changed = copy.content_changed || copy.text != element.text;
    copy.text = element.text;
    copy.child_cache = element.child_cache;
    catch_up(*copy.scrolling, *from.scrolling, *element.scrolling);
    // The copy takes over the tween's links, so that they survive wle_copy and drop_tween can
    // still find both copies.
    copy.tween = element.tween;
    copy.tween_from = element.tween_from;
    copy.tween_to = element.tween_to;

    wle_copy(ui, id, last);
    // Must follow wle_copy, since it releases the copy just read. The event comes last, when the
    // element has its final values and no tween.
    drop_tween(ui, id);
    wle_register_event(ui, id, UiEvent::tween_end);
}

} // namespace

ElementId wle_tween(Ui& ui, ElementId id) {
    // Stops a running tween first, so its copies are released and the new ones start from the
    // blend reached so far.
    drop_tween(ui, id);
    const ElementId from = make_copy(ui, id);
    const ElementId to = make_copy(ui, id);
    ui.elements[to].content_changed = true;
    Element& element = ui.elements[id];
    element.tween = true;
    element.tween_from = from;
    element.tween_to = to;
    element.tween_proc = 0;
    ui.tweening.insert(id);
    return to;
}

void wle_perform(Ui& ui, ElementId id, Slot slot, bool recursive) {
    if (id == ElementId::none) {
        return;
    }
    play_state(ui, id, slot);
    // Descendants are visited even if this element was passed over.
    if (recursive) {
        for (const ElementId child : ui.elements[id].children) {
            wle_perform(ui, child, slot, true);
        }
    }
}

void wle_show(Ui& ui, ElementId id) {
    wle_perform(ui, id, Slot::on_open, true);
}

void wle_close(Ui& ui, ElementId id) {
    wle_perform(ui, id, Slot::on_close, true);
}

// Needs a running tween. Finishing erases `id` from ui.tweening, so a loop over that set must not
// go on from an iterator to it.
void step_tween(Ui& ui, ElementId id, bool& layout_requested) {
    constexpr double shortest_duration = 0.0001;
    Element& element = ui.elements[id];
    Element& to = ui.elements[element.tween_to];
    // Zero progress marks the first frame. Through the next test, the request also makes this
    // tween blend its geometry, as it does for tweens stepped later with the same flag.
    if (element.tween_proc == 0) {
        layout_requested = true;
    }
    if (layout_requested) {
        to.tween_affects_position = true;
    }
    blend(element, ui.elements[element.tween_from], to,
          eased_amount(tween_curve(to.style->tween_type), element.tween_proc));
    // tween_speed is a duration in seconds. At 0.5 and 60 frames per second a frame adds 1/30; at
    // 30 the factor is 2 and a frame adds 1/15. The lower bound prevents a division by zero, and a
    // duration of 0 finishes in its first step.
    element.tween_proc +=
        1 / (60 * std::max(shortest_duration, to.style->tween_speed / ui.tween_factor));
    if (element.tween_proc >= 1) {
        finish_tween(ui, id);
    }
}

void drop_tween(Ui& ui, ElementId id) {
    Element& element = ui.elements[id];
    if (!element.tween) {
        return;
    }
    // Only the ids go back to the pool. The copies can share the element's surface, which
    // wle_destroy would free.
    wle_destroy_internal(ui, element.tween_from);
    wle_destroy_internal(ui, element.tween_to);
    element.tween = false;
    element.tween_from = element.tween_to = ElementId::none;
    element.tween_proc = 0;
    ui.tweening.erase(id);
}

bool tween_needs_layout(const Ui& ui, ElementId root) {
    return std::ranges::any_of(ui.tweening, [&](ElementId id) {
        const Element& element = ui.elements[id];
        // The climb to `root` comes last, so it is made only for tweens that affect positions.
        return element.tween && ui.elements[element.tween_to].tween_affects_position &&
               lies_within(ui, id, root);
    });
}

} // namespace tolvane
