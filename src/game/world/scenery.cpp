/*
 * Draws the backdrop of a world and raises the walls around it. Both use the same bedrock
 * rectangles, so what looks solid and what stops the avatar agree. The draw goes from back to
 * front: sky, underground, then bedrock.
 */
#include "game/world/scenery.h"

#include "game/art.h"
#include "game/avatar/avatar.h"
#include "game/game.h"
#include "game/world/view.h"

namespace tolvane {
namespace {

constexpr int background_depth = 100;

/// Sides and ceiling reach to the edge of the widest view, and so make a calm ground for the HUD.
constexpr Rect outer{-7 * cell_size, -5 * cell_size, world_area.right + 7 * cell_size,
                     world_area.bottom + cell_size};

/// Floor, ceiling and sides.
constexpr Rect bedrock[] = {
    {outer.left, world_area.bottom, outer.right, outer.bottom},
    {outer.left, outer.top, outer.right, world_area.top},
    {outer.left, world_area.top, world_area.left, world_area.bottom},
    {world_area.right, world_area.top, outer.right, world_area.bottom},
};

/// Reaches as far as the widest view can look.
constexpr Rect underground{-352, world_area.bottom, world_area.right + 352,
                           world_area.bottom + 256};

// One obj_block_e anywhere decides the sky, even if obj_block_9 is present too.
SpriteId sky(const Engine& engine) {
    if (instance_first(engine, obj_block_e)) {
        return spr_background_sun;
    }
    return instance_first(engine, obj_block_9) ? spr_background_night : spr_background_day;
}

// Tiles start at the area's corner and are not clipped: an area 40 wide with tiles of 32 gets two,
// reaching 64. Those out of view are skipped.
void draw_tiled(Engine& engine, SpriteId sprite, const Rect& area) {
    const Rect tile = engine.sprites.find(sprite)->frame_area();
    for (double y = area.top; y < area.bottom; y += tile.height()) {
        for (double x = area.left; x < area.right; x += tile.width()) {
            if (in_view(engine, tile.moved({x, y}))) {
                draw_sprite(engine, sprite, 0, {x, y});
            }
        }
    }
}

void background_draw(Game& game) {
    if (!avatar_find(game)) {
        return;
    }
    Engine& engine = game.engine;
    // Moves with the view's corner, so the sky stands still on the screen while the world scrolls.
    draw_sprite_stretched(engine, sky(engine), 0, world_area.moved(engine.views[0].area.corner()));
    draw_tiled(engine, spr_underground, underground);
    // Drawn after the underground, whose top strip the floor covers.
    for (const Rect& edge : bedrock) {
        draw_tiled(engine, spr_bedrock, edge);
    }
}

} // namespace

void scenery_define(Game& game) {
    Object background{.name = "obj_background", .depth = background_depth};
    background.events.create = [&game](Instance&) {
        for (const Rect& edge : bedrock) {
            // The wall stands at the origin, so the rectangle's room coordinates serve directly as
            // its mask.
            instance_create(game.engine, obj_wall, {}).mask = edge;
        }
    };
    background.events.draw = [&game](Instance&) { background_draw(game); };
    object_define(game.engine, obj_background, std::move(background));
}

} // namespace tolvane
