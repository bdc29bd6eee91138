/*
 * Hands rectangles down a tree once its sizes have been measured. wle_position gives the root its
 * area and then visits parents before their children, since a parent divides the rectangle it was
 * itself given. place_children runs one sweep, or three where a child tweens, and a sweep picks
 * the flow that suits the parent: row, stack, overlapping or scrolled. The flows share out room by
 * the render ranges found in the records, and they end in place, which adds the style's offset.
 */
#include "ui/layout.h"

#include "engine/rooms.h"
#include "ui/scroll_box.h"
#include "ui/traversal.h"
#include "ui/ui.h"

#include <algorithm>

namespace tolvane {
namespace {

/// Unlike `std::clamp`, takes a range whose ends have crossed: the upper one wins.
double within(double size, double low, double high) {
    return std::min(high, std::max(low, size));
}

/// The fraction of its spread by which each child grows beyond its minimum.
double share_of(double room, double sum_of_minima, double sum_of_maxima) {
    // Two children that range from 0 to 65535 in a room of 300 get a share of 300 / 131070, which
    // grown turns into 150 each. When the room is smaller than the minima the share is negative,
    // and children with a spread shrink below their minimum. With maxima of zero there is nothing
    // to divide by, and the minima stand.
    return sum_of_maxima > 0 ? (room - sum_of_minima) / sum_of_maxima : 0;
}

double grown(double min, double max, double share) {
    return std::min(max, min + (max - min) * share);
}

Point offset_of(const Ui& ui, const Styling& style) {
    // Offsets are fractions of the room, not of the parent: 0.1 in a room 1280 wide moves an
    // element by 128.
    const Room& room = room_current(ui.engine);
    return {style.x_offset * room.width, style.y_offset * room.height};
}

/// The own record of a tweening element is moved by its tween alone.
void place(const Ui& ui, Element& record, const Rect& area, RecordKind kind) {
    if (kind != RecordKind::own || !record.tween) {
        // The offset is added last and the flow does not know of it, so it shifts an element
        // without moving its siblings.
        record.set_area(area.moved(offset_of(ui, *record.style)));
    }
}

void place_row(Ui& ui, const Element& row, RecordKind kind) {
    Rect rest = row.style->less_padding(row.area());
    const double share = share_of(rest.width(), row.content_min_w, row.content_w);
    for (std::size_t i = 0; i < row.children.size(); ++i) {
        const ElementId id = wle_grab_element(ui, row.children, i, kind);
        const Element& child = ui.elements[id];
        const Rect offered = child.style->less_margins(rest);
        const double width = grown(child.render_min_width, child.render_max_width, share);
        const double height = std::min(child.render_max_height, offered.height());
        if (wle_element_position(ui, id, offered, width, height, kind).horizontal) {
            // Margins use up room as well: 2 + 50 + 3 moves the next child by 55. A centred or
            // floating child uses none, and the next one is offered the same rectangle.
            rest.left += width + child.style->margin_left + child.style->margin_right;
        }
    }
}

struct Size {
    double width;
    double height;
};

/// Places the children one below the other in `rest`, and returns where the flow ends.
double place_column(Ui& ui, const Element& parent, Rect rest, RecordKind kind, auto size_of) {
    for (std::size_t i = 0; i < parent.children.size(); ++i) {
        const ElementId id = wle_grab_element(ui, parent.children, i, kind);
        const Element& child = ui.elements[id];
        const Rect offered = child.style->less_margins(rest);
        const Size size = size_of(child, offered);
        if (wle_element_position(ui, id, offered, size.width, size.height, kind).vertical) {
            rest.top += size.height + child.style->margin_top + child.style->margin_bottom;
        }
    }
    return rest.top;
}

void place_stack(Ui& ui, const Element& stack, RecordKind kind) {
    const Rect inner = stack.style->less_padding(stack.area());
    const double share = share_of(inner.height(), stack.content_min_h, stack.content_h);
    place_column(ui, stack, inner, kind, [&](const Element& child, const Rect& offered) {
        return Size{std::min(child.render_max_width, offered.width()),
                    grown(child.render_min_height, child.render_max_height, share)};
    });
}

void place_scrolled(Ui& ui, Element& box, RecordKind kind) {
    const double width = box.style->less_padding(box.area()).width() - scroll_bar_width;
    // The children's rectangles are relative to the corner of the content, not to the box, so
    // scrolling changes none of them.
    const Rect content{0, 0, width, unbounded_size};
    // Replaces the height that measuring summed up by the place where the flow ended. Centred and
    // vertically floating children therefore add nothing to the scroll range.
    box.content_h = place_column(ui, box, content, kind, [&](const Element& child, const Rect&) {
        return Size{within(width, child.render_min_width, child.render_max_width),
                    child.render_max_height};
    });
}

void place_overlapping(Ui& ui, const Element& stack, RecordKind kind) {
    const Rect inner = stack.style->less_padding(stack.area());
    for (std::size_t i = 0; i < stack.children.size(); ++i) {
        Element& child = ui.elements[wle_grab_element(ui, stack.children, i, kind)];
        // The render range bounds the child together with its margins, which are cut off
        // afterwards: a maximum of 120 with margins of 10 on either side leaves 100. Centring and
        // floats play no part here.
        const Rect outer =
            Rect::sized(inner.left, inner.top,
                        within(inner.width(), child.render_min_width, child.render_max_width),
                        within(inner.height(), child.render_min_height, child.render_max_height));
        place(ui, child, child.style->less_margins(outer), kind);
    }
}

void sweep(Ui& ui, Element& parent, RecordKind kind) {
    switch (parent.element_type) {
    case ElementType::row: place_row(ui, parent, kind); break;
    case ElementType::scroll_box: place_scrolled(ui, parent, kind); break;
    case ElementType::container:
    case ElementType::canvas:
        (parent.style->overlapping ? place_overlapping : place_stack)(ui, parent, kind);
        break;
    default: break;
    }
}

void place_children(Ui& ui, Element& parent) {
    // With no tween among the children, all three sweeps would do the same.
    if (std::ranges::any_of(parent.children, [&](ElementId id) { return ui.elements[id].tween; })) {
        sweep(ui, parent, RecordKind::to_copy);
        sweep(ui, parent, RecordKind::from_copy);
    }
    // Comes after the copies, because a scroll box keeps the content height of its last sweep and
    // the index below reads the children's own rectangles.
    sweep(ui, parent, RecordKind::own);
    if (parent.element_type == ElementType::scroll_box) {
        index_scrolled_children(ui, parent);
    }
}

} // namespace

void wle_position(Ui& ui, ElementId root, const Rect& area) {
    const auto tree = traversal_of(ui, root);
    measure_tree(ui, *tree);
    ui.elements[root].set_area(area);
    for (const TraversalCache::Entry& entry : tree->entries) {
        Element& element = ui.elements[entry.id];
        // Relies on the order of the enumerators: the types that lay out children start at row.
        if (element.element_type >= ElementType::row) {
            place_children(ui, element);
        }
    }
}

FlowFlags wle_element_position(Ui& ui, ElementId id, const Rect& offered, double width,
                               double height, RecordKind kind) {
    Element& record = ui.elements[id];
    const Styling& style = *record.style;
    Point corner{style.horizontal_float ? offered.right - width : offered.left,
                 style.vertical_float ? offered.bottom - height : offered.top};
    // Centring overrides both floats. A record larger than its offer then sticks out equally at
    // both ends.
    if (style.center) {
        corner = offered.centre() - Point{width / 2, height / 2};
    }
    place(ui, record, Rect::sized(corner.x, corner.y, width, height), kind);
    return {.horizontal = !style.center && !style.horizontal_float,
            .vertical = !style.center && !style.vertical_float};
}

ElementId wle_grab_element(const Ui& ui, std::span<const ElementId> list, std::size_t position,
                           RecordKind kind) {
    const Element& element = ui.elements[list[position]];
    if (kind == RecordKind::own || !element.tween) {
        return list[position];
    }
    return kind == RecordKind::from_copy ? element.tween_from : element.tween_to;
}

} // namespace tolvane
