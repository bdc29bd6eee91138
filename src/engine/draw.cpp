/*
 * Turns drawing requests into canvas calls. Shapes and surfaces take their alpha from the engine's
 * pen, and shapes their colour too, while sprites ignore the pen and use what the caller or the
 * instance gives. Surfaces are kept in two lists: `live` records each one created, with its size,
 * until it is freed, and `targets` is a stack that lets painting on one surface be nested inside
 * another, so each `surface_begin` needs its own `surface_end`.
 */
#include "engine/draw.h"

#include "engine/engine.h"

#include <cmath>

namespace tolvane {
namespace {

int wrapped_frame(const Sprite& sprite, double frame) {
    // The remainder keeps the sign of the frame, hence the correction below. With 4 frames, 5.7
    // gives 1, and -0.5 floors to -1 and gives 3. A number that `to_int` cannot convert shows
    // frame 0. The sprite must have at least one frame.
    const int whole = to_int(std::floor(frame)).value_or(0) % sprite.frames;
    return whole < 0 ? whole + sprite.frames : whole;
}

auto find_surface(const Engine& engine, SurfaceId surface) {
    return std::ranges::find(engine.surfaces.live, surface, &Surfaces::Entry::id);
}

} // namespace

void draw_rectangle(Engine& engine, const Rect& area) {
    const Color color = engine.pen.color;
    draw_gradient(engine, area, {color, color, color, color});
}

void draw_outline(Engine& engine, const Rect& area) {
    const Rect outer = area.ordered();
    const Rect inner = outer.grown(-1);
    // An area at most 2 units wide or high has no inside left, so it is filled whole.
    if (inner.width() <= 0 || inner.height() <= 0) {
        draw_rectangle(engine, outer);
        return;
    }
    // The top and bottom bars take the corners and the side bars fit between them. No spot is
    // painted twice, which would show at an alpha below 1.
    draw_rectangle(engine, {outer.left, outer.top, outer.right, inner.top});
    draw_rectangle(engine, {outer.left, inner.bottom, outer.right, outer.bottom});
    draw_rectangle(engine, {outer.left, inner.top, inner.left, inner.bottom});
    draw_rectangle(engine, {inner.right, inner.top, outer.right, inner.bottom});
}

void draw_gradient(Engine& engine, const Rect& area, const Corners& colors) {
    // The area is put in order but the colours stay as given, so an area passed back to front does
    // not mirror the gradient.
    engine.host.canvas.fill_rectangle(area.ordered(), colors, engine.pen.alpha);
}

void draw_rounded_rectangle(Engine& engine, const Rect& area, double radius) {
    const Rect box = area.ordered();
    // The radius is capped at half the shorter side: a box of 20 by 8 with a radius of 10 gets 4.
    engine.host.canvas.fill_rounded(box, std::min({radius, box.width() / 2, box.height() / 2}),
                                    engine.pen.color, engine.pen.alpha);
}

void draw_circle(Engine& engine, Point centre, double radius) {
    draw_rounded_rectangle(engine, Rect::sized(centre.x, centre.y, 0, 0).grown(radius), radius);
}

void draw_line(Engine& engine, Point from, Point to) {
    engine.host.canvas.draw_line(from, to, engine.pen.color, engine.pen.alpha);
}

void draw_arrow(Engine& engine, Point from, Point to, double head_size) {
    const double direction = direction_of(to - from);
    // A head longer than the arrow is cut to its length, which leaves no shaft. Otherwise the
    // shaft stops at the neck, so it does not show through a translucent head. An arrow of 30 with
    // a head of 10 has a shaft of 20 and barbs 5 to either side.
    const double head_length = std::min(head_size, length_of(to - from));
    const Point neck = to - offset_towards(direction, head_length);
    const Point barb = offset_towards(direction + 90, head_length / 2);
    draw_line(engine, from, neck);
    engine.host.canvas.fill_triangle({to, neck + barb, neck - barb}, engine.pen.color,
                                     engine.pen.alpha);
}

void draw_sprite(Engine& engine, SpriteId sprite, double frame, Point position,
                 const SpriteStyle& style) {
    const Sprite* picture = engine.sprites.find(sprite);
    if (!picture) {
        return;
    }
    // Scaling the origin along with the picture keeps it on `position`, which is also the pivot.
    // The target is left unordered on purpose, since reversed edges are what flips the picture: 32
    // wide with its origin at 16 and an xscale of -1, at x = 100, it runs from 116 to 84.
    const Rect target = Rect::sized(position.x - picture->origin.x * style.xscale,
                                    position.y - picture->origin.y * style.yscale,
                                    picture->width * style.xscale, picture->height * style.yscale);
    engine.host.canvas.draw_sprite(*picture, {.frame = wrapped_frame(*picture, frame),
                                              .part = picture->frame_area(),
                                              .target = target,
                                              .angle = style.angle,
                                              .pivot = position,
                                              .tint = style.tint,
                                              .alpha = style.alpha});
}

void draw_sprite_stretched(Engine& engine, SpriteId sprite, double frame, const Rect& target,
                           double alpha) {
    // The sprite is needed here only for its frame area. Its origin does not count, as the target
    // says where the picture goes.
    if (const Sprite* picture = engine.sprites.find(sprite)) {
        draw_sprite_part(engine, sprite, frame, picture->frame_area(), target, alpha);
    }
}

void draw_sprite_part(Engine& engine, SpriteId sprite, double frame, const Rect& part,
                      const Rect& target, double alpha) {
    if (const Sprite* picture = engine.sprites.find(sprite)) {
        engine.host.canvas.draw_sprite(*picture, {.frame = wrapped_frame(*picture, frame),
                                                  .part = part,
                                                  .target = target,
                                                  .alpha = alpha});
    }
}

void draw_instance(Engine& engine, const Instance& instance) {
    draw_sprite(engine, instance.sprite_index, instance.image_index, instance.position(),
                {instance.image_xscale, instance.image_yscale, instance.image_angle,
                 instance.image_blend, instance.image_alpha});
}

SurfaceId surface_create(Engine& engine, int width, int height) {
    if (width <= 0 || height <= 0) {
        return SurfaceId::none;
    }
    const SurfaceId surface = engine.host.canvas.create_surface(width, height);
    // A surface that could not be made is not recorded, so the later calls treat it like an
    // unknown one.
    if (surface != SurfaceId::none) {
        engine.surfaces.live.push_back({surface, width, height});
    }
    return surface;
}

void surface_free(Engine& engine, SurfaceId surface) {
    // The list decides, not `surface_exists`, because a surface that the renderer has lost must
    // still be freed. An id without an entry does not reach the canvas.
    if (const auto entry = find_surface(engine, surface); entry != engine.surfaces.live.end()) {
        engine.surfaces.live.erase(entry);
        engine.host.canvas.free_surface(surface);
    }
}

bool surface_exists(const Engine& engine, SurfaceId surface) {
    // The entry shows that it has not been freed here, and the canvas that the renderer still has
    // it.
    return find_surface(engine, surface) != engine.surfaces.live.end() &&
           engine.host.canvas.surface_exists(surface);
}

Rect surface_area(const Engine& engine, SurfaceId surface) {
    const auto entry = find_surface(engine, surface);
    // The size comes from the entry, so it is still known for a lost surface. An unknown one gives
    // an empty area.
    return entry != engine.surfaces.live.end() ? Rect::sized(0, 0, entry->width, entry->height)
                                               : Rect{};
}

void surface_begin(Engine& engine, SurfaceId surface) {
    engine.surfaces.targets.push_back(surface);
    engine.host.canvas.set_target(surface);
}

void surface_end(Engine& engine) {
    std::vector<SurfaceId>& targets = engine.surfaces.targets;
    // The stack must not be empty here. Ending an inner surface returns to the one around it, and
    // ending the outermost returns to the picture.
    targets.pop_back();
    engine.host.canvas.set_target(targets.empty() ? SurfaceId::none : targets.back());
}

void surface_clear(Engine& engine) {
    engine.host.canvas.clear_target();
}

void draw_surface(Engine& engine, SurfaceId surface, const Rect& part, Point corner) {
    // A freed or lost surface is skipped, so callers need not check first.
    if (surface_exists(engine, surface)) {
        engine.host.canvas.draw_surface(surface, part, corner, engine.pen.alpha);
    }
}

} // namespace tolvane
