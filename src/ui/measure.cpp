/*
 * Works out how small and how large each element may become, before any rectangle is handed out.
 * measure_tree goes through the tree backwards, so that children have their ranges when their
 * parent adds them up. For each record, measure finds the size of the content from its text or its
 * children, and wle_set_renderwh combines that with the style's size, preferred range and padding.
 * The layout sweeps then choose sizes by these ranges.
 */
#include "ui/layout.h"

#include "engine/engine.h"
#include "ui/traversal.h"
#include "ui/ui.h"

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

/// What a scroll box that fits its content makes room for, however long the content is.
constexpr double scroll_box_content_height = 64;

struct Range {
    double min = 0;
    double max = 0;

    /// Takes in another range, as its neighbour along the axis or else as lying beside it.
    void include(const Range& other, bool in_line) {
        min = in_line ? min + other.min : std::max(min, other.min);
        max = in_line ? max + other.max : std::max(max, other.max);
    }

    Range plus(double extra) const { return {min + extra, max + extra}; }
};

Range render_range(double size, double content, const Range& preferred, double padding) {
    // Rounded so that a size a fraction away from a keyword still counts as that keyword. Other
    // sizes are used unrounded.
    const double keyword = std::round(size);
    if (keyword == size_min) {
        return Range{content, content}.plus(padding);
    }
    if (keyword == size_max) {
        // Only the minimum includes the padding, as the maximum is already the largest size there
        // is.
        return {content + padding, unbounded_size};
    }
    if (keyword == size_preferred) {
        return preferred.plus(padding);
    }
    // A size in pixels is that of the content, so 100 with a padding of 5 on both sides fixes the
    // element at 110.
    return Range{size, size}.plus(padding);
}

void measure_text(Ui& ui, Element& record) {
    const PenGuard guard(ui.engine.pen);
    select_font(ui, record.style->font);
    // Wrapped at one pixel, a text is as wide as its widest word.
    const bool wraps = record.style->text_wrapping;
    record.content_w = text_width(ui.engine, record.text, wraps ? 1 : no_wrap);
    // Measuring comes before placing, so wrapped text is measured against the width the record
    // already has.
    record.content_h = text_height(ui.engine, record.text, wraps ? record.area().width() : no_wrap);
    record.content_changed = false;
}

// The children come as an argument because `record` may be a tween copy, while the list is taken
// from the element itself. Floating and centred children count like the others.
void measure_children(const Ui& ui, Element& record, std::span<const ElementId> children) {
    const bool is_row = record.element_type == ElementType::row;
    Range across;
    Range down;
    for (const ElementId id : children) {
        const Element& child = ui.elements[id];
        const Range width{child.render_min_width, child.render_max_width};
        const Range height{child.render_min_height, child.render_max_height};
        across.include(width.plus(child.style->margin_left + child.style->margin_right), is_row);
        // Overlapping children lie on top of each other, so the tallest decides instead of the
        // sum.
        down.include(height.plus(child.style->margin_top + child.style->margin_bottom),
                     !is_row && !record.style->overlapping);
    }
    record.content_min_w = across.min;
    record.content_w = across.max;
    record.content_min_h = down.min;
    record.content_h = down.max;
}

void measure(Ui& ui, ElementId id, std::span<const ElementId> children) {
    Element& record = ui.elements[id];
    const auto fit = [&](double content_width, double content_height) {
        wle_set_renderwh(ui, id, record.style->width, record.style->height, content_width,
                         content_height);
    };
    switch (record.element_type) {
    case ElementType::label:
    case ElementType::text_box:
    case ElementType::plain_text:
        if (record.content_changed) {
            measure_text(ui, record);
        }
        // An arrow takes its content size as it finds it, and from here on text is treated alike:
        // its content cannot shrink, so minimum and maximum are the same.
        [[fallthrough]];
    case ElementType::arrow:
        record.content_min_w = record.content_w;
        record.content_min_h = record.content_h;
        fit(record.content_w, record.content_h);
        break;
    case ElementType::row:
    case ElementType::container:
    case ElementType::canvas:
        measure_children(ui, record, children);
        fit(record.content_min_w, record.content_min_h);
        break;
    case ElementType::scroll_box:
        measure_children(ui, record, children);
        // Makes room for the widest child at its maximum. The summed height is not used for the
        // fit, since the content can scroll.
        fit(record.content_w, scroll_box_content_height);
        break;
    default: break;
    }
}

} // namespace

void measure_tree(Ui& ui, const TraversalCache& tree) {
    for (auto entry = tree.entries.rbegin(); entry != tree.entries.rend(); ++entry) {
        const Element& element = ui.elements[entry->id];
        if (element.tween) {
            // Each copy is measured with its own style but the same children. The range of the
            // element's own record is not touched here.
            measure(ui, element.tween_from, element.children);
            measure(ui, element.tween_to, element.children);
        } else {
            measure(ui, entry->id, element.children);
        }
    }
}

void wle_set_renderwh(Ui& ui, ElementId id, double width, double height, double content_width,
                      double content_height) {
    Element& record = ui.elements[id];
    const Styling& style = *record.style;
    const Range across =
        render_range(width, content_width, {style.min_width, style.preferred_width},
                     style.padding_left + style.padding_right);
    const Range down =
        render_range(height, content_height, {style.min_height, style.preferred_height},
                     style.padding_top + style.padding_bottom);
    record.render_min_width = across.min;
    record.render_max_width = across.max;
    record.render_min_height = down.min;
    record.render_max_height = down.max;
}

} // namespace tolvane
