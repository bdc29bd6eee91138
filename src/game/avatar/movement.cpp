/*
 * Moves the player's own avatar by one frame at a time. Walking gathers the keys, gravity and the
 * effects of blocks into a heading and a wish to jump, turns these into speeds, and then moves
 * sideways and after that up or down, stopping at walls. The speeds and the gravity stay in the
 * avatar's fields from frame to frame. Flying changes the position directly, through walls, and
 * leaves those fields alone.
 */
#include "game/avatar/movement.h"

#include "engine/engine.h"
#include "game/avatar/avatar.h"
#include "game/ids.h"
#include "game/items.h"
#include "game/world/cells.h"

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

constexpr double jumpspeed = 13;
constexpr double movespeed = 4;
constexpr double jump_cut_gravity = 10.6;
constexpr double dive_gravity = 20.6;
constexpr double terminal_speed = 10; ///< Gravity acts only below this speed.

constexpr Point underfoot{0, 1};

/// A block acts on whoever stands on it, and reaches a little further.
bool feels(const Engine& engine, const Instance& self, const Item& block) {
    const ObjectId object = block.block.object;
    return collision_with(engine, self, block.on_avatar.reach, object) ||
           collision_with(engine, self, underfoot, object);
}

/// Lets every block that the avatar feels act on its jump and heading.
void feel_blocks(const Engine& engine, Instance& self, bool& jump, int& heading) {
    // Each catalogue item acts at most once a frame, however many of its blocks are felt.
    Avatar& avatar = self.fields<Avatar>();
    for (const Item& item : item_catalogue()) {
        if (item.on_avatar.effect == Effect::none || !feels(engine, self, item)) {
            continue;
        }
        switch (item.on_avatar.effect) {
        case Effect::none: break;
        case Effect::jump:
            jump = true;
            avatar.grav = ordinary_gravity;
            break;
        // Adds to the keys: facing right, holding right gives 2, so 8 pixels a frame, and holding
        // left gives 0.
        case Effect::slide: heading += avatar.facing == Facing::left ? -1 : 1; break;
        }
    }
}

bool blocked(const Engine& engine, const Instance& self, Point offset) {
    return collision_with(engine, self, offset, obj_wall) != nullptr;
}

// Later tests win, so pressing jump outdoes a held fall key in that frame. The choice outlasts the
// key: after a release, `grav` stays at 10.6 until another case or a jump block sets it.
void choose_gravity(const Input& input, Avatar& avatar) {
    if (input.keys.released(key_jump)) {
        avatar.grav = jump_cut_gravity;
    }
    if (input.keys.held(key_fall)) {
        avatar.grav = dive_gravity;
    }
    if (input.keys.pressed(key_jump)) {
        avatar.grav = ordinary_gravity;
    }
}

/// Moves by `speed` along `axis`; or up to the wall that is in the way, where the speed is lost.
void advance(const Engine& engine, Instance& self, Point axis, double& speed) {
    const auto along = [axis](double length) { return Point{axis.x * length, axis.y * length}; };
    if (!blocked(engine, self, along(speed))) {
        self.move_to(self.position() + along(speed));
        return;
    }
    // The whole step is blocked, so the gap is closed pixel by pixel. Falling at 10.4 with the
    // ground 5.3 away, it takes five steps and stops 0.3 short, near enough for the `underfoot`
    // test to find the ground.
    const Point pixel = along(std::copysign(1, speed));
    for (double left = std::abs(speed); left >= 1 && !blocked(engine, self, pixel); --left) {
        self.move_to(self.position() + pixel);
    }
    speed = 0;
}

} // namespace

void avatar_walk(const Engine& engine, Instance& self) {
    Avatar& avatar = self.fields<Avatar>();
    const auto& keys = engine.input.keys;
    int heading = keys.held(key_right) - keys.held(key_left);
    bool jump = keys.pressed(key_jump);

    choose_gravity(engine.input, avatar);
    // Must follow `choose_gravity`, so that a jump block's ordinary gravity replaces what the keys
    // chose.
    feel_blocks(engine, self, jump, heading);

    avatar.hsp = heading * movespeed;
    // The last addition may pass the limit: 9.8 becomes 10.4 and then stays.
    if (avatar.vsp < terminal_speed) {
        avatar.vsp += avatar.grav;
    }
    // Cancels the gravity just added, so none builds up while standing. Without a wall underfoot,
    // a wish to jump is dropped.
    if (blocked(engine, self, underfoot)) {
        avatar.vsp = jump ? -jumpspeed : 0;
    }
    advance(engine, self, {1, 0}, avatar.hsp);
    advance(engine, self, {0, 1}, avatar.vsp);
}

void avatar_fly(const Engine& engine, Instance& self) {
    constexpr double sideways = 5;
    constexpr double upward = 15;
    constexpr double downward = 3;
    constexpr int sinking = 3;

    const auto& keys = engine.input.keys;
    self.x += sideways * (keys.held(key_right) - keys.held(key_left));
    self.y += downward * keys.held(key_fall) - upward * keys.held(key_jump);
    // Sinks a pixel at a time until the cell overlaps a wall; inside one it hovers. In the open,
    // holding jump therefore rises by 12, not 15.
    for (int sunk = 0;
         sunk < sinking && !collision_in(engine, cell_box.moved(self.position()), obj_wall);
         ++sunk) {
        ++self.y;
    }
    self.move_to(kept_in_world(self.position(), cell_box));
}

Point kept_in_world(Point position, const Rect& shape) {
    // The shape must fit in the world, or the bounds cross, which `std::clamp` does not allow.
    // Where the world begins at 0, a shape beginning at 10 lets x go down to -10.
    return {std::clamp(position.x, world_area.left - shape.left, world_area.right - shape.right),
            std::clamp(position.y, world_area.top - shape.top, world_area.bottom - shape.bottom)};
}

} // namespace tolvane
