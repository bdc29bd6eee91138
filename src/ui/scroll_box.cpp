/*
 * Steps and draws a scroll box, whose children live in content coordinates and are painted on a
 * surface as large as the visible band. step_scroll_box first secures the surface and the thumb's
 * height, then moves the content, lets the visible children react if it rested, and paints. What
 * moves the content is kept in the box's Scrolling state: input noted in one frame acts in the
 * next. Both stepping and painting find their children through the index that layout rebuilds with
 * index_scrolled_children after placing them.
 */
#include "ui/scroll_box.h"

#include "engine/engine.h"
#include "ui/drawing.h"
#include "ui/easing.h"
#include "ui/frame.h"
#include "ui/ui.h"

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

constexpr double shortest_thumb = 16;
// One notch scrolls by 24, then 21.6, 19.44 and so on, about 240 in all over some 74 frames unless
// an end or other input comes first.
constexpr double wheel_momentum = 24;
constexpr double momentum_kept_per_frame = 0.9;
constexpr double slowest_coasting = 0.01;
constexpr double drag_threshold = 4;

double visible_height(const Element& box) {
    return std::abs(box.area().height());
}

double content_width(const Element& box) {
    return box.area().width() - scroll_bar_width;
}

// Negative when the content is shorter than the box, which scroll tests before it clamps.
double scroll_range(const Element& box) {
    return box.content_h - visible_height(box);
}

/// Gives the box a surface the size of its visible band, and returns whether it has one.
bool keep_surface(Engine& engine, Element& box) {
    Scrolling& state = *box.scrolling;
    // At least one pixel, and rounded up so that a last partial row still fits: 120.4 becomes 121.
    const auto pixels = [](double size) { return to_int(std::ceil(std::max(size, 1.0))); };
    const auto width = pixels(std::abs(content_width(box)));
    const auto height = pixels(std::min(box.content_h, visible_height(box)));
    const bool wanted = box.content_h > 0 && width && height;
    // A surface of the right size is kept from frame to frame. Any change of size frees it and
    // makes a new one, which starts without a picture.
    if (wanted && surface_exists(engine, state.surface) &&
        surface_area(engine, state.surface) == Rect::sized(0, 0, *width, *height)) {
        return true;
    }
    surface_free(engine, state.surface);
    state.surface = wanted ? surface_create(engine, *width, *height) : SurfaceId::none;
    if (state.surface == SurfaceId::none) {
        return false;
    }
    box.content_changed = true;
    return true;
}

double thumb_height(const Element& box) {
    const double height = visible_height(box);
    if (box.content_h < height) {
        return height;
    }
    // The thumb is to the box as the box is to the content: 200 visible of 1000 gives 40. For 5000
    // the 8 is raised to 16, but the thumb never outgrows a very low box.
    return std::min(height,
                    std::max(shortest_thumb, height / std::max(1.0, box.content_h) * height));
}

void follow_bar(const Input& input, Element& box, double pointer_y) {
    Scrolling& state = *box.scrolling;
    const double travel = visible_height(box) - state.scrollbar_height;
    if (travel > 0) {
        // Aims the middle of the thumb at the pointer. With 200 visible, a thumb of 40 and a range
        // of 800, a pointer 100 below the top gives (100 - 20) / 160 = 0.5, a target of 400. Going
        // half of the remaining way per frame, scroll moves from 0 to 200, then 300. Values beyond
        // the ends are clamped in scroll.
        const double fraction = (pointer_y - box.y1 - state.scrollbar_height / 2) / travel;
        state.scroll = (state.scroll + fraction * scroll_range(box)) / 2;
    }
    state.drag_scroll = input.buttons.any_held();
}

void follow_content_drag(Scrolling& state, double pointer_y) {
    // The distance of the latest frame doubles as momentum, so the content coasts on when released
    // in motion and stops when the pointer had come to rest.
    state.momentum = pointer_y - state.drag_y;
    state.scroll -= state.momentum;
    state.drag_y = pointer_y;
}

void coast(Element& box) {
    Scrolling& state = *box.scrolling;
    state.scroll -= state.momentum;
    const bool ran_out = state.scroll < 0 || state.scroll > scroll_range(box);
    state.momentum = ran_out ? 0 : state.momentum * momentum_kept_per_frame;
}

/// Returns false when the box rests.
bool move_content(const Input& input, Element& box, double pointer_y) {
    Scrolling& state = *box.scrolling;
    // The bar goes first, since a button held on it can also count as a drag of the content.
    if (state.drag_scroll) {
        follow_bar(input, box, pointer_y);
    } else if (state.drag_canvas) {
        follow_content_drag(state, pointer_y);
    } else if (std::abs(state.momentum) > slowest_coasting) {
        coast(box);
    } else {
        return false;
    }
    return true;
}

/// Notes what will move the content from the next frame on.
void take_input(const Input& input, Element& box, const PointerContact& pointer) {
    Scrolling& state = *box.scrolling;
    if (box.mouse_hover && (input.wheel_up || input.wheel_down)) {
        state.momentum = input.wheel_down ? -wheel_momentum : wheel_momentum;
    }
    if (pointer.over && pointer.position.x >= box.x2 - scroll_bar_width &&
        input.buttons.any_pressed()) {
        state.drag_scroll = true;
    }
    if (!pointer.held) {
        // Also outside the box, so that a button that comes in held does not make the content jump.
        state.drag_y = pointer.position.y;
        state.drag_canvas = false;
    } else if (std::abs(pointer.position.y - state.drag_y) > drag_threshold) {
        // `drag_y` stays where the button went down until the drag begins, so the first move also
        // makes up for the distance spent on the threshold.
        state.drag_canvas = true;
    }
}

/// Returns false when the box rests.
bool scroll(const Input& input, Element& box, const PointerContact& pointer) {
    // Must come before the clamp below, which is undefined when its upper limit is under the lower
    // one.
    if (scroll_range(box) < 0) {
        box.scrolling->scroll = 0;
        return false;
    }
    // Moves before reading input, so on the frame of release a drag still sets the momentum that
    // coasting takes over.
    const bool moved = move_content(input, box, pointer.position.y);
    take_input(input, box, pointer);
    box.scrolling->scroll = std::clamp(box.scrolling->scroll, 0.0, scroll_range(box));
    return moved;
}

/// Calls `visit` for each child that overlaps the visible band, in their order.
void for_visible_children(const Ui& ui, const Element& box, auto visit) {
    const Sparse<Scrolling>& state = box.scrolling;
    const double top = state->scroll;
    const double bottom = top + visible_height(box);
    const auto first =
        std::ranges::lower_bound(state->reach, top, {}, &ChildReach::lowest_bottom_so_far);
    // By index, since an event filter may replace the children on the way.
    for (std::size_t i = first - state->reach.begin();
         i < state->reach.size() && state->reach[i].highest_top_from_here <= bottom; ++i) {
        const Element& child = ui.elements[box.children[i]];
        if (child.y2 >= top && child.y1 <= bottom) {
            visit(box.children[i]);
        }
    }
}

/// The part from `top` down of a background and border that run the whole length of the content.
void paint_backdrop(Engine& engine, const Element& box, double top, double alpha) {
    const Styling& style = *box.style;
    const Rect band = surface_area(engine, box.scrolling->surface);
    surface_clear(engine);
    engine.pen.alpha = style.background_alpha * alpha;
    if (engine.pen.alpha > 0) {
        // Takes the colours from the band's place in the whole content, so the gradient scrolls
        // along. With content of 1000, a top of 250 and a band of 200, it runs from 0.25 to 0.45.
        // keep_surface has ruled out a content height of zero.
        const double from = top / box.content_h;
        const double to = (top + band.bottom) / box.content_h;
        draw_gradient(engine, band,
                      {blend_colors(style.background_1, style.background_4, from),
                       blend_colors(style.background_2, style.background_3, from),
                       blend_colors(style.background_2, style.background_3, to),
                       blend_colors(style.background_1, style.background_4, to)});
    }
    engine.pen.alpha = alpha;
    engine.pen.color = style.border_color;
    for (int ring = 0; ring + 1 <= style.border_size && ring < widest_frame; ++ring) {
        const Rect outline = Rect{0, -top, band.right, box.content_h - top}.grown(-ring);
        // Edges that are scrolled out of sight are pulled to one pixel outside the surface, where
        // they stay invisible.
        draw_outline(engine, {outline.left, std::max(outline.top, -1.0), outline.right,
                              std::min(outline.bottom, band.bottom + 1)});
    }
}

void paint(Ui& ui, const Element& box, double alpha) {
    const PenGuard guard(ui.engine.pen);
    // A whole number, so that scrolling does not put the children between pixels.
    const double top = std::round(box.scrolling->scroll);
    surface_begin(ui.engine, box.scrolling->surface);
    if (alpha > faintest_alpha) {
        paint_backdrop(ui.engine, box, top, alpha);
    }
    for_visible_children(ui, box, [&](ElementId child) {
        draw_tree_shifted(ui, child, {0, -top});
    });
    surface_end(ui.engine);
}

} // namespace

void step_scroll_box(Ui& ui, ElementId id, const PointerContact& pointer, Point origin,
                     double alpha) {
    Element& box = ui.elements[id];
    if (!keep_surface(ui.engine, box)) {
        return;
    }
    // Must precede scroll, as following the bar depends on the height of the thumb.
    box.scrolling->scrollbar_height = thumb_height(box);
    const bool moved = scroll(ui.engine.input, box, pointer);
    // New children are placed after this step; until then the last picture stands.
    const bool placed = box.scrolling->reach.size() == box.children.size();
    if (!placed || content_width(box) * visible_height(box) <= 0) {
        return;
    }
    if (!moved) {
        // Where the content's origin lies on the box's own scale. For a box at (100, 50) scrolled
        // by 30 it is (100, 20), so a pointer at (110, 90) reaches the children as (10, 70). While
        // the content moves, the children are not stepped at all.
        const Point content_corner{box.x1, box.y1 - box.scrolling->scroll};
        for_visible_children(ui, box, [&](ElementId child) {
            step_scrolled_tree(ui, child, pointer.position - content_corner,
                               origin + content_corner);
        });
    }
    paint(ui, box, alpha);
}

void index_scrolled_children(const Ui& ui, Element& box) {
    std::vector<ChildReach>& reach = box.scrolling->reach;
    reach.clear();
    for (const ElementId id : box.children) {
        const Element& child = ui.elements[id];
        const double lowest = reach.empty() ? child.y2 : reach.back().lowest_bottom_so_far;
        reach.push_back({std::max(lowest, child.y2), child.y1});
    }
    // Carries the smallest top from the end towards the front: tops of 0, 40 and 20 become 0, 20
    // and 20. Once this exceeds the bottom of the band, no later child can be visible. Lists of no
    // or one child skip the loop.
    for (std::size_t i = reach.size(); i > 1; --i) {
        double& highest = reach[i - 2].highest_top_from_here;
        highest = std::min(highest, reach[i - 1].highest_top_from_here);
    }
}

} // namespace tolvane
