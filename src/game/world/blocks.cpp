/*
 * Turns catalogue items into block objects and makes the cells of the world room match their
 * codes. blocks_define gives an item's ordinary form and its opened form an object each, both with
 * the parent `obj_block`, so that one collision test finds a block of any kind. block_put compares
 * a cell's code through block_code_at and replaces the block only if it differs. Blocks with a
 * step then choose their own picture or form, or act on the avatar.
 */
#include "game/world/blocks.h"

#include "game/art.h"
#include "game/avatar/avatar.h"
#include "game/game.h"
#include "game/items.h"
#include "game/world/view.h"
#include "game/world/world_section.h"

#include <iterator>

namespace tolvane {
namespace {

constexpr int block_depth = 10;
constexpr int sign_pause_alarm = 0;
constexpr int sign_pause_frames = 120;

constexpr Point above{0, -cell_size};
constexpr Point below{0, cell_size};
constexpr Point leftward{-cell_size, 0};
constexpr Point rightward{cell_size, 0};

// Probes the centre of the next cell: for a block at (64, 64), `above` tests the point (80, 48).
bool has_neighbour(const Game& game, const Instance& block, Point side, ObjectId kind) {
    return collision_at(game.engine, block.position() + cell_box.centre() + side, kind) != nullptr;
}

void grass_step(Game& game, Instance& self) {
    self.image_index = has_neighbour(game, self, above, obj_wall) ? 0 : 1;
}

void spikes_step(Game& game, Instance& self) {
    self.image_index = has_neighbour(game, self, above, obj_wall) ? 1 : 0;
    // The box is grown by 1, so that an avatar resting against the spikes is caught without
    // overlapping them.
    Instance* victim = avatar_in(game, cell_box.moved(self.position()).grown(1));
    if (victim && !victim->fields<Avatar>().noclip) {
        respawn(game);
    }
}

void sign_step(Game& game, Instance& self) {
    // An avatar that stays on the sign gets the text again whenever the 120 frames have run out.
    const bool can_read = self.alarm[sign_pause_alarm] == 0;
    const std::optional<Rect> shape = instance_bounds(game.engine, self);
    if (can_read && shape && avatar_in(game, *shape) && visit_shown(game)) {
        self.alarm[sign_pause_alarm] = sign_pause_frames;
        chat_write(game, sign_name, red,
                   stored_sign(game, game.visits.world, cell_nearest(self.position())), orange);
    }
}

void door_step(Game& game, Instance& self) {
    const Item& door = *item_by_object(self.object_index);
    // Both forms are defined with this same step, so an opened door goes on checking and closes
    // again if access is lost.
    const ObjectId form = game.visits.access ? door.opened.object : door.block.object;
    if (self.object_index != form) {
        instance_change(game.engine, self, form);
    }
}

void column_step(Game& game, Instance& self) {
    // Indexed by [above][below]: a column of three shows 0, 3, 1 from top to bottom, and a single
    // block shows 2.
    constexpr int frames[2][2] = {{2, 0}, {1, 3}};
    self.image_index = frames[has_neighbour(game, self, above, self.object_index)]
                             [has_neighbour(game, self, below, self.object_index)];
}

void sofa_step(Game& game, Instance& self) {
    // Indexed by [left][right]: a sofa of three shows 1, 2, 3 from left to right, and a single
    // block shows 0.
    constexpr int frames[2][2] = {{0, 1}, {3, 2}};
    self.image_index = frames[has_neighbour(game, self, leftward, self.object_index)]
                             [has_neighbour(game, self, rightward, self.object_index)];
}

using Step = void (*)(Game&, Instance&);

/// Indexed by `BlockStep`.
constexpr Step steps[] = {
    nullptr, grass_step, sign_step, spikes_step, door_step, column_step, sofa_step,
};
// Checks the number of entries only; their order has to be kept the same as in `BlockStep` by
// hand.
static_assert(std::size(steps) == number_of(BlockStep::count), "One step for each BlockStep.");

Object block_parent(Game& game) {
    Object block{.name = "obj_block"};
    // The steps choose the frame, so it must not advance by itself.
    block.events.create = [](Instance& self) { self.image_speed = 0; };
    block.events.draw = [&game](Instance& self) {
        if (in_view(game.engine, cell_box.moved(self.position()))) {
            draw_instance(game.engine, self);
        }
    };
    return block;
}

void define_form(Game& game, const BlockForm& form, BlockStep step) {
    if (form.object == ObjectId::none) {
        return;
    }
    Object block{.name = std::string(form.name),
                 .parents = {obj_block},
                 .sprite = block_sprite(form.object),
                 .mask = cell_box,
                 .depth = block_depth,
                 .scenery = true};
    if (form.body == Body::solid) {
        // Makes the block count in searches for `obj_wall`, such as those of grass and spikes.
        block.parents.push_back(obj_wall);
    }
    if (const Step each_step = steps[static_cast<std::size_t>(step)]) {
        block.events.step = game_event(game, each_step);
    }
    object_define(game.engine, form.object, std::move(block));
}

} // namespace

Instance* block_at(const Game& game, Cell cell) {
    return collision_at(game.engine, cell.centre(), obj_block);
}

char block_code_at(const Game& game, Cell cell) {
    const Instance* block = block_at(game, cell);
    // Both forms of a door belong to one item, so an opened door gives the same code as a closed
    // one.
    return block ? item_by_object(block->object_index)->code() : empty_code;
}

void block_put(Game& game, Cell cell, char code) {
    if (block_code_at(game, cell) == code) {
        return;
    }
    if (Instance* old = block_at(game, cell)) {
        // The old block goes before the new one comes, which keeps the cell to one block.
        instance_destroy(game.engine, *old);
    }
    if (const Item* item = item_by_code(code)) {
        // A door is put down in its closed form; its step opens it if the player has access.
        instance_create(game.engine, item->block.object, cell.corner());
    }
}

void blocks_define(Game& game) {
    object_define(game.engine, obj_wall, {.name = "obj_wall"});
    object_define(game.engine, obj_block, block_parent(game));
    for (const Item& item : item_catalogue()) {
        define_form(game, item.block, item.step);
        define_form(game, item.opened, item.step);
    }
}

} // namespace tolvane
