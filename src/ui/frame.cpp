/*
 * Paints what lies behind an element's content: first the shadow, then the background, then the
 * border, each over the one before. An alpha of 0 or less skips all three. The pen's colour and
 * alpha carry the settings from step to step and are not restored afterwards.
 */
#include "ui/frame.h"

#include "engine/engine.h"

#include <algorithm>

namespace tolvane {
namespace {

/// Of the innermost ring. Each further one is rounder by its distance, so they stay concentric.
constexpr double shadow_radius = 4;

void draw_shadow(Engine& engine, const Styling& style, const Rect& area) {
    engine.pen.color = style.drop_shadow_color;
    engine.pen.alpha = style.drop_shadow_intensity * style.alpha;
    const Rect shadow = area.moved({style.drop_shadow, style.drop_shadow});
    // A spread of 9 draws rings grown by 0, 2, 4, 6 and 8, with radii from 4 to 12.
    for (int ring = 0; ring < style.drop_shadow_spread && ring < widest_frame; ring += 2) {
        draw_rounded_rectangle(engine, shadow.grown(ring), shadow_radius + ring);
    }
}

Rect centred_in(const Rect& outer, double width, double height) {
    const Point centre = outer.centre();
    return Rect::sized(centre.x - width / 2, centre.y - height / 2, width, height);
}

/// The part of the picture `whole` that is stretched over `box`.
std::optional<Rect> part_to_show(SpriteFill fill, const Rect& whole, const Rect& box) {
    const double cropped_width = std::min(whole.width(), box.width());
    const double cropped_height = std::min(whole.height(), box.height());
    // The factor at which the picture just covers the box. A picture of 100 by 50 and a box of 200
    // by 200 give 4, so scale shows the middle 50 by 50, undistorted.
    const double cover = std::max(box.width() / whole.width(), box.height() / whole.height());
    switch (fill) {
    case SpriteFill::stretch: return whole;
    case SpriteFill::crop_center: return centred_in(whole, cropped_width, cropped_height);
    case SpriteFill::crop: return Rect{0, 0, cropped_width, cropped_height};
    case SpriteFill::scale: return centred_in(whole, box.width() / cover, box.height() / cover);
    }
    return std::nullopt;
}

void draw_background(Engine& engine, const Styling& style, const Rect& box) {
    draw_gradient(engine, box, style.background());
    const Sprite* sprite = engine.sprites.find(style.background_sprite);
    // Also protects part_to_show, where a box of 0 by 0 would make cover 0 and then divide by it.
    if (!sprite || box.width() <= 0 || box.height() <= 0) {
        return;
    }
    if (const auto part = part_to_show(style.background_sprite_fill, sprite->frame_area(), box)) {
        draw_sprite_part(engine, style.background_sprite, 0, *part, box, engine.pen.alpha);
    }
}

} // namespace

void draw_frame(Engine& engine, const Styling& style, const Rect& area) {
    if (style.alpha <= 0) {
        return;
    }
    if (style.drop_shadow != 0) {
        draw_shadow(engine, style, area);
    }
    const double background_alpha = style.alpha * style.background_alpha;
    const bool has_background = background_alpha > faintest_alpha;
    // The border below uses this alpha too: 0.8 with a background alpha of 0.5 gives 0.4 for both,
    // while the default of -1 means no background and a border at 0.8.
    engine.pen.alpha = has_background ? background_alpha : style.alpha;
    if (has_background) {
        draw_background(engine, style, area.grown(style.border_size));
    }
    engine.pen.color = style.border_color;
    // Rings lie outside the area, one pixel further each time, over the background that was grown
    // to match. A size of 2.5 gives two.
    for (int ring = 1; ring <= style.border_size && ring <= widest_frame; ++ring) {
        draw_outline(engine, area.grown(ring));
    }
}

} // namespace tolvane
