/*
 * Manages the pool of element records and the parent and child links between them. An id is an
 * index into the pool; destroying an element puts its id on a stack, and the next creation takes
 * the top one and blanks its record. Until then the old plain values can still be read.
 */
#include "ui/tree.h"

#include "engine/draw.h"
#include "ui/tween.h"
#include "ui/ui.h"

#include <algorithm>
#include <utility>

namespace tolvane {
namespace {

/// Enough for every kind of element in the rows of a list, and few enough to search one by one.
constexpr std::size_t styles_remembered = 16;

ElementId take_blank_record(ElementStore& store) {
    if (store.released.empty()) {
        // Each record is allocated on its own, so references to elements survive the growth of the
        // vector.
        store.records.push_back(std::make_unique<Element>());
        return static_cast<ElementId>(store.records.size() - 1);
    }
    const ElementId id = store.released.back();
    store.released.pop_back();
    store[id] = Element{};
    return id;
}

} // namespace

ElementId wle_create(Ui& ui, ElementType type) {
    const ElementId id = take_blank_record(ui.elements);
    Element& element = ui.elements[id];
    element.element_type = type;
    if (type == ElementType::row || type == ElementType::container || type == ElementType::canvas) {
        Styling& style = element.style.edit();
        style.width = style.height = size_max;
    }
    return id;
}

void share_style(Ui& ui, ElementId id) {
    auto& recent = ui.elements.recent_styles;
    CopyOnWrite<Styling>& style = ui.elements[id].style;
    // Compares by value, one by one. A match replaces the element's own copy; otherwise its style
    // joins the list, and pushes out the one added longest ago if 16 are there.
    const auto same = std::ranges::find_if(recent, [&](auto& other) { return *other == *style; });
    if (same != recent.end()) {
        style = *same;
        return;
    }
    if (recent.size() == styles_remembered) {
        recent.pop_front();
    }
    recent.push_back(style);
}

void wle_add(Ui& ui, ElementId parent, ElementId child) {
    if (parent != ElementId::none && child != ElementId::none) {
        // Both directions of the link are set here. The child is not taken out of the list of an
        // earlier parent.
        ui.elements[parent].children.push_back(child);
        ui.elements[child].parent = parent;
    }
}

ElementId wle_find(const Ui& ui, ElementId start, std::string_view name) {
    if (!ui.elements.holds(start)) {
        return ElementId::none;
    }
    const Element& element = ui.elements[start];
    if (element.name == name) {
        return start;
    }
    for (const ElementId child : element.children) {
        if (const ElementId found = wle_find(ui, child, name); found != ElementId::none) {
            return found;
        }
    }
    return ElementId::none;
}

bool lies_within(const Ui& ui, ElementId id, ElementId root) {
    while (id != root && id != ElementId::none) {
        id = ui.elements[id].parent;
    }
    return id == root;
}

void wle_destroy(Ui& ui, ElementId id, bool keep) {
    Element& element = ui.elements[id];
    // Children go completely, whatever `keep` says. They leave this list alone, so it can be
    // walked here and cleared afterwards.
    for (const ElementId child : element.children) {
        wle_destroy(ui, child, false);
    }
    element.children.clear();
    if (keep) {
        element.scrolling->reach.clear();
        return;
    }
    // Comes before the id is released, as it gives back the two tween copies and takes the id out
    // of ui.tweening.
    drop_tween(ui, id);
    // The surface must be freed before the scrolling that holds it is reset.
    surface_free(ui.engine, std::as_const(element).scrolling->surface);
    // The plain values stay, for an event that is still in the queue.
    element.scrolling = {};
    element.states = {};
    element.child_cache.reset();
    wle_destroy_internal(ui, id);
    ui.constantmap.erase(id);
    ui.stylemap.erase(id);
    // Or the next element to get this id would find itself focused.
    if (ui.input.focus_item == id) {
        ui.input.focus_item = ElementId::none;
    }
}

void wle_destroy_internal(Ui& ui, ElementId id) {
    // Must happen once per use of an id: an id released twice would be handed out to two elements.
    ui.elements.released.push_back(id);
}

} // namespace tolvane
