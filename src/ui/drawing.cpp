/*
 * Paints an element tree by walking its flattened traversal list, parents before children. For
 * each element that is drawn, the frame comes first, then the pen gets the element's alpha and
 * colour, and a routine chosen by type paints the content. All of them share the engine's one pen,
 * so its font must be selected before a text is measured, and settings linger until the next
 * routine changes them. Texts that are too large are scaled down, never up.
 */
#include "ui/drawing.h"

#include "engine/engine.h"
#include "ui/frame.h"
#include "ui/scroll_box.h"
#include "ui/traversal.h"
#include "ui/ui.h"
#include "utf8/utf8.h"

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

// Scaled text is blurred, so a text that almost fits is drawn at its own size.
constexpr double almost_fits = 0.98;
// The looser limit, for wrapped labels and the focused text box while they are not tweening: a
// scale of 0.96 becomes 1 here but stays 0.96 under almost_fits.
constexpr double almost_fits_at_rest = 0.95;

constexpr std::int64_t caret_period_ms = 900;
constexpr std::int64_t caret_shown_ms = 400;

Rect whole_pixels(const Rect& area) {
    // Edges are rounded, not sizes, so neighbours that share an edge still meet: 10.4 to 20.6
    // becomes 10 to 21, and an element starting at 20.6 starts at 21.
    return {std::round(area.left), std::round(area.top), std::round(area.right),
            std::round(area.bottom)};
}

/// The scale, at most 1, at which `extent` fits into `room`.
double scale_to_fit(double extent, double room) {
    // An extent of 200 in a room of 150 gives 0.75. The floor of 1 keeps an empty text from
    // dividing by zero, and a negative room ends as scale 0, which draw_centred skips.
    return std::clamp(room / std::max(1.0, extent), 0.0, 1.0);
}

double scale_to_fit(Engine& engine, std::string_view text, const Rect& area) {
    // Measures in the pen's current font; the tighter of the two directions decides.
    return std::min(scale_to_fit(text_width(engine, text), area.width()),
                    scale_to_fit(text_height(engine, text), area.height()));
}

double snapped(double scale, double threshold) {
    return scale >= threshold ? 1 : scale;
}

/// A tweening text is scaled smoothly all the way.
double snapped_at_rest(double scale, const Element& element) {
    return element.tween ? scale : snapped(scale, almost_fits_at_rest);
}

void draw_centred(Engine& engine, Point centre, std::string_view text, const TextStyle& style) {
    // The pen is left centred, even when nothing is drawn; draw_label sets it back itself.
    engine.pen.horizontal = engine.pen.vertical = Align::centre;
    if (style.xscale > 0 && style.yscale > 0) {
        draw_text(engine, centre, text, style);
    }
}

void draw_label(Ui& ui, const Element& label, const Rect& area) {
    Engine& engine = ui.engine;
    select_font(ui, label.style->font);
    const Rect inner = label.style->less_padding(area);
    TextStyle style;
    if (label.style->text_wrapping) {
        // The wrap width already bounds the lines, so only the height has to be fitted. The same
        // scale is then used across, which keeps the letters' proportions.
        style.wrap_width = inner.width();
        const double height = text_height(engine, label.text, style.wrap_width);
        style.yscale = snapped_at_rest(scale_to_fit(height, inner.height()), label);
    } else {
        style.yscale = snapped(scale_to_fit(engine, label.text, inner), almost_fits);
    }
    style.xscale = style.yscale;
    const Point centre = inner.centre();
    draw_centred(engine, {std::round(centre.x), std::round(centre.y)}, label.text, style);
    engine.pen.horizontal = engine.pen.vertical = Align::start;
}

/// The selection's band, or the caret where its ends meet, in `text` centred on `centre_x`.
void draw_selection(Engine& engine, const Element& box, std::string_view text, const Rect& area,
                    double centre_x) {
    const Editing& editing = *box.editing;
    const double left = centre_x - text_width(engine, text) / 2;
    const auto x_of = [&](int position) {
        // Position 1 lies before the first character, so position 4 measures the first three.
        // Anything below 1 counts as 1.
        return left + text_width(engine, utf8_slice(text, 0, std::max(position, 1) - 1));
    };
    const Rect band{x_of(editing.select1), area.top + 2, x_of(editing.select2), area.bottom - 2};
    if (editing.select1 != editing.select2) {
        engine.pen.color = editing.select_color;
        engine.pen.alpha = 0.3 * box.style->alpha;
        // The caret blinks by the clock: at 2000 ms the remainder is 200 and it shows, at 2300 ms
        // it is 500 and it is hidden.
        draw_rectangle(engine, band);
    } else if (clock_milliseconds(engine) % caret_period_ms < caret_shown_ms) {
        engine.pen.color = black;
        draw_line(engine, band.corner(), {band.left, band.bottom});
    }
}

void draw_text_box(Ui& ui, ElementId id, const Rect& area) {
    constexpr double room_for_caret = 8;
    Engine& engine = ui.engine;
    const Element& box = ui.elements[id];
    select_font(ui, box.style->font);
    const std::string_view entered = shown_text(ui, box);
    const std::string_view text =
        entered.empty() ? std::string_view(box.editing->tip_text) : entered;
    engine.pen.color = entered.empty() ? box.editing->tip_color : box.style->color;
    const Point centre{std::floor(area.centre().x), std::floor(area.centre().y)};
    const double fit = scale_to_fit(engine, text, area);
    if (id != ui.input.focus_item) {
        const double scale = snapped(fit, almost_fits);
        draw_centred(engine, centre, text, {.xscale = scale, .yscale = scale});
        return;
    }
    const double scale = snapped_at_rest(fit, box);
    // Only the width gives way to the caret: a text 200 wide in an area 200 wide is squeezed to
    // 192 / 200 = 0.96 across, while its height keeps the ordinary scale.
    const double squeeze = scale_to_fit(text_width(engine, text), area.width() - room_for_caret);
    draw_centred(engine, centre, text, {.xscale = std::min(scale, squeeze), .yscale = scale});
    // Gets the entered text, not the tip, so the caret of an empty box stands at the centre.
    draw_selection(engine, box, entered, area, centre.x);
}

void draw_vertical_arrow(Engine& engine, const Element& arrow, const Rect& area) {
    // A length of 10 runs from 5 above the centre to 5 below; a negative one swaps the ends and so
    // turns the arrow round.
    const Point half{0, arrow.style->arrow_length / 2};
    draw_arrow(engine, area.centre() - half, area.centre() + half, arrow.style->arrow_size);
}

void draw_scroll_bar(Engine& engine, const Element& box, const Rect& area) {
    const Scrolling& state = *box.scrolling;
    engine.pen.color = black;
    engine.pen.alpha = (state.drag_scroll ? 0.2 : 0.1) * box.style->alpha;
    const Rect track{area.right - scroll_bar_width, area.top, area.right, area.bottom};
    draw_rectangle(engine, track);
    const double visible = std::abs(area.height());
    if (box.content_h > visible) {
        const double thumb = state.scrollbar_height;
        // The thumb travels over what it leaves free of the track: with 200 visible, 600 of
        // content, a thumb of 50 and a scroll of 200, it stands at 150 * 200 / 400 = 75. The check
        // above keeps the divisor positive.
        const double top =
            std::max(0.0, (visible - thumb) * state.scroll / (box.content_h - visible));
        draw_rectangle(engine, Rect::sized(track.left, track.top + top, scroll_bar_width, thumb));
    }
}

void draw_scroll_box(Engine& engine, const Element& box, const Rect& area) {
    if (!surface_exists(engine, box.scrolling->surface)) {
        if (engine.options.debug_mode) {
            draw_line(engine, area.corner(), {area.right, area.bottom});
            draw_line(engine, {area.right, area.top}, {area.left, area.bottom});
        }
        return;
    }
    const Rect painted = surface_area(engine, box.scrolling->surface);
    // Starts at the surface's corner because the surface holds just the visible band, so no scroll
    // offset is added. The limits keep the copy inside the surface and off the scroll bar.
    const Rect band{0, 0, std::min(painted.width(), area.width() - scroll_bar_width),
                    std::min(painted.height(), area.height())};
    if (band.width() > 0 && band.height() > 0) {
        draw_surface(engine, box.scrolling->surface, band, area.corner());
    }
    draw_scroll_bar(engine, box, area);
}

void draw_spinner(Engine& engine, const Element& spinner, const Rect& area) {
    // In an area of 48 by 48 a unit is 1: five dots sized 6 down to 2 sit 16 from the centre, each
    // 36 behind the one before.
    const double unit = std::min(area.width(), area.height()) / 48;
    for (int dot = 0; dot < 5; ++dot) {
        const Point offset = offset_towards(spinner.animation - 36 * dot, 16 * unit);
        draw_circle(engine, area.centre() + offset, (6 - dot) * unit);
    }
}

void draw_element(Ui& ui, ElementId id, const Rect& area) {
    Engine& engine = ui.engine;
    const Element& element = ui.elements[id];
    const bool is_container = element.element_type == ElementType::container;
    if (!is_container) {
        draw_frame(engine, *element.style, area);
    }
    // Set after the frame, which leaves its own colour and alpha in the pen.
    engine.pen.alpha = is_container ? 1 : element.style->alpha;
    engine.pen.color = element.style->color;
    switch (element.element_type) {
    case ElementType::label:
    case ElementType::plain_text: draw_label(ui, element, area); break;
    case ElementType::text_box: draw_text_box(ui, id, area); break;
    case ElementType::arrow: draw_vertical_arrow(engine, element, area); break;
    case ElementType::scroll_box: draw_scroll_box(engine, element, area); break;
    case ElementType::spinner: draw_spinner(engine, element, area); break;
    default: break;
    }
}

bool shows_in(const Room& room, const Rect& area) {
    return area.width() > 0 && area.height() > 0 && area.overlaps({0, 0, room.width, room.height});
}

void draw_tree(Ui& ui, ElementId root, Point shift, bool cull) {
    const Room& room = room_current(ui.engine);
    const auto tree = traversal_of(ui, root);
    for (std::size_t at = 0; at < tree->entries.size();) {
        // The index just past the element's subtree is skip. If a box at 1 has one child at 2, its
        // skip is 3, so leaving out the box leaves out the child too.
        const auto [id, skip] = tree->entries[at];
        const Element& element = ui.elements[id];
        // Rounded before the shift, so that the shift moves all elements alike and cannot change
        // the gaps between them.
        const Rect area = whole_pixels(element.area()).moved(shift);
        const bool drawn = !cull || shows_in(room, area);
        if (drawn) {
            draw_element(ui, id, area);
        }
        // A scroll box's children reach the screen through its surface.
        at = drawn && element.element_type != ElementType::scroll_box ? at + 1 : skip;
    }
}

} // namespace

void wle_draw(Ui& ui, ElementId root, double, bool cull) {
    draw_tree(ui, root, {}, cull);
}

void draw_tree_shifted(Ui& ui, ElementId root, Point shift) {
    draw_tree(ui, root, shift, false);
}

} // namespace tolvane
