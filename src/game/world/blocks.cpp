#include "game/world/blocks.h"

#include "game/art.h"
#include "game/avatar/avatar.h"
#include "game/game.h"
#include "game/items.h"
#include "game/world/view.h"
#include "game/world/world_section.h"

namespace tolvane {
namespace {

constexpr int block_depth = 10;
constexpr int sign_pause_alarm = 0;
constexpr int sign_pause_frames = 120;

constexpr Point above{0, -cell_size};
constexpr Point below{0, cell_size};
constexpr Point leftward{-cell_size, 0};
constexpr Point rightward{cell_size, 0};

bool has_neighbour(const Game& game, const Instance& block, Point side, ObjectId kind) {
    return collision_at(game.engine, block.position() + cell_box.centre() + side, kind) != nullptr;
}

void dirt_step(Game& game, Instance& self) {
    self.image_index = has_neighbour(game, self, above, obj_wall) ? 0 : 1;
}

void spikes_step(Game& game, Instance& self) {
    self.image_index = has_neighbour(game, self, above, obj_wall) ? 1 : 0;
    Instance* victim =
        collision_in(game.engine, cell_box.moved(self.position()).grown(1), obj_player);
    if (victim && !victim->fields<Avatar>().noclip) {
        respawn(game);
    }
}

void sign_step(Game& game, Instance& self) {
    const bool can_read = self.alarm[sign_pause_alarm] == 0;
    if (can_read && collision_with(game.engine, self, {}, obj_player) && visit_shown(game)) {
        self.alarm[sign_pause_alarm] = sign_pause_frames;
        chat_write(game, sign_name, red,
                   stored_sign(game, game.globals.world, cell_nearest(self.position())), orange);
    }
}

void door_step(Game& game, Instance& self) {
    const ObjectId form = game.globals.access ? obj_block_8_o : obj_block_8_c;
    if (self.object_index != form) {
        instance_change(game.engine, self, form);
    }
}

void column_step(Game& game, Instance& self) {
    constexpr int frames[2][2] = {{2, 0}, {1, 3}};
    self.image_index = frames[has_neighbour(game, self, above, obj_block_r)]
                             [has_neighbour(game, self, below, obj_block_r)];
}

void sofa_step(Game& game, Instance& self) {
    constexpr int frames[2][2] = {{0, 1}, {3, 2}};
    self.image_index = frames[has_neighbour(game, self, leftward, obj_block_t)]
                             [has_neighbour(game, self, rightward, obj_block_t)];
}

enum class Body { solid, passable };

struct BlockKind {
    ObjectId object;
    const char* name;
    SpriteId sprite;
    Body body;
    void (*step)(Game&, Instance&) = nullptr;
};

constexpr BlockKind block_kinds[] = {
    {obj_block_1, "obj_block_1", spr_block_1, Body::solid, dirt_step},
    {obj_block_2, "obj_block_2", spr_block_2, Body::solid},
    {obj_block_3, "obj_block_3", spr_block_3, Body::solid},
    {obj_block_4, "obj_block_4", spr_block_4, Body::solid},
    {obj_block_5, "obj_block_5", spr_block_5, Body::passable},
    {obj_block_6, "obj_block_6", spr_block_6, Body::passable, sign_step},
    {obj_block_7, "obj_block_7", spr_block_7, Body::passable, spikes_step},
    {obj_block_8_c, "obj_block_8_c", spr_block_8_c, Body::solid, door_step},
    {obj_block_8_o, "obj_block_8_o", spr_block_8_o, Body::passable, door_step},
    {obj_block_9, "obj_block_9", spr_block_9, Body::solid},
    {obj_block_q, "obj_block_q", spr_block_q, Body::solid},
    {obj_block_w, "obj_block_w", spr_block_w, Body::solid},
    {obj_block_e, "obj_block_e", spr_block_e, Body::solid},
    {obj_block_r, "obj_block_r", spr_block_r, Body::passable, column_step},
    {obj_block_t, "obj_block_t", spr_block_t, Body::passable, sofa_step},
    {obj_block_y, "obj_block_y", spr_block_y, Body::solid},
    {obj_block_u, "obj_block_u", spr_block_u, Body::solid},
};

Object block_parent(Game& game) {
    Object block{.name = "obj_block"};
    block.events.create = [](Instance& self) { self.image_speed = 0; };
    block.events.draw = [&game](Instance& self) {
        if (in_view(game.engine, cell_box.moved(self.position()))) {
            draw_instance(game.engine, self);
        }
    };
    return block;
}

Object block_object(Game& game, const BlockKind& kind) {
    Object block{.name = kind.name,
                 .parents = {obj_block},
                 .sprite = kind.sprite,
                 .mask = cell_box,
                 .depth = block_depth,
                 .scenery = true};
    if (kind.body == Body::solid) {
        block.parents.push_back(obj_wall);
    }
    if (kind.step) {
        block.events.step = game_event(game, kind.step);
    }
    return block;
}

} // namespace

Instance* block_at(const Game& game, Cell cell) {
    return collision_at(game.engine, cell.centre(), obj_block);
}

char block_code_at(const Game& game, Cell cell) {
    const Instance* block = block_at(game, cell);
    return block ? item_by_object(block->object_index)->code() : empty_code;
}

void block_put(Game& game, Cell cell, char code) {
    if (block_code_at(game, cell) == code) {
        return;
    }
    if (Instance* old = block_at(game, cell)) {
        instance_destroy(game.engine, *old);
    }
    if (const Item* item = item_by_code(code)) {
        instance_create(game.engine, item->object, cell.corner());
    }
}

void blocks_define(Game& game) {
    object_define(game.engine, obj_wall, {.name = "obj_wall"});
    object_define(game.engine, obj_block, block_parent(game));
    for (const BlockKind& kind : block_kinds) {
        object_define(game.engine, kind.object, block_object(game, kind));
    }
}

} // namespace tolvane
