/*
 * Runs the player's own avatar, from spawning and moving to holding items, dying and being drawn.
 * `avatar_define` registers the event handlers; each step they move the avatar, choose its
 * picture, share its state through `game.client` and let the view follow. The game keeps the
 * avatar's id, not a pointer, so the public functions look it up on each call and do nothing when
 * there is none. `Avatar` fields such as `holding`, `expression` and `player_health` are set by
 * one function and acted on in a later step or draw.
 */
#include "game/avatar/avatar.h"

#include "game/art.h"
#include "game/avatar/looks.h"
#include "game/avatar/movement.h"
#include "game/chat/messages.h"
#include "game/game.h"
#include "game/profile.h"
#include "game/world/blocks.h"
#include "game/world/edits.h"
#include "game/world/placer.h"
#include "game/world/view.h"

namespace tolvane {
namespace {

constexpr int avatar_depth = -10;
constexpr int expression_alarm = 0;
constexpr int expression_frames = 100;
constexpr double stride_speed = 0.35;

// A pair to be chosen from by facing. Walking has none, because `picture_of` chooses that by the
// key held.
struct Pose {
    SpriteId left;
    SpriteId right;
};

constexpr Pose standing{spr_player_stay_left, spr_player_stay_right};
constexpr Pose nodding{spr_player_expression_yes_left, spr_player_expression_yes_right};
constexpr Pose refusing{spr_player_expression_no_left, spr_player_expression_no_right};
constexpr Pose rising{spr_player_jump_left, spr_player_jump_right};
constexpr Pose falling{spr_player_fall_left, spr_player_fall_right};

/// Keys that make a block on this client only, for nothing.
constexpr std::pair<Key, ItemNumber> creation_keys[] = {
    {Key::f1, ItemNumber::column},
    {Key::f2, ItemNumber::sofa},
    {Key::f3, ItemNumber::pusher},
    {Key::f4, ItemNumber::ice},
};

/// Avoids walls, which would hold the avatar fast, and spikes; unless the world is all but full.
Point random_place(Engine& engine) {
    constexpr int attempts = 200;
    Point place;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        place.x = random_int(engine.random, 0, 1376);
        place.y = random_int(engine.random, 0, 544);
        // The mask is grown by one pixel, so a block right beside the spot counts as well.
        if (!collision_in(engine, avatar_mask.moved(place).grown(1), obj_block)) {
            break;
        }
    }
    // After 200 failed attempts this is the last place tried, even if blocked.
    return place;
}

Point spawn_point(Engine& engine) {
    // The first `obj_block_5` in the world is the spawn point, both on arrival and after a death.
    const Instance* doors = instance_first(engine, obj_block_5);
    return doors ? doors->position() : random_place(engine);
}

Point body_centre(const Instance& avatar) {
    return avatar.position() + avatar_mask.centre();
}

// The order of the tests is the priority: vertical motion hides walking, and walking hides an
// expression. With both direction keys held, right wins.
SpriteId picture_of(const Input& input, const Avatar& avatar, SpriteId current) {
    const auto facing = [&](Pose pose) {
        return avatar.facing == Facing::left ? pose.left : pose.right;
    };
    if (avatar.vsp != 0) {
        return facing(avatar.vsp < 0 ? rising : falling);
    }
    if (input.keys.held(key_right)) {
        return spr_player_move_right;
    }
    if (input.keys.held(key_left)) {
        return spr_player_move_left;
    }
    if (avatar.expression != Expression::none) {
        return facing(avatar.expression == Expression::yes ? nodding : refusing);
    }
    // Moving sideways with no key held, the avatar keeps the picture it had.
    return avatar.hsp == 0 ? facing(standing) : current;
}

void expire_vip(Game& game) {
    // The stored number is the time at which the status ends. Erasing the entry makes the notice
    // appear once, although this runs every step.
    if (profile_has(game, profile::vip) &&
        profile_number(game, profile::vip) < shs_time(game.client)) {
        profile_erase(game, profile::vip);
        chat_notice(game, "Your VIP status has expired, all VIP permissions were removed.", red);
    }
}

/// A held item that has all been used up is held no more.
void drop_used_up(Game& game, Avatar& avatar) {
    const Item* held = item_by_key(avatar.holding);
    if (held && profile_number(game, profile::count_of(*held)) <= 0) {
        avatar.holding = {};
    }
}

void avatar_step(Game& game, Instance& self) {
    Avatar& avatar = self.fields<Avatar>();
    // Comes before the sharing below, so a used-up item is not shared for another step.
    drop_used_up(game, avatar);
    if (avatar.noclip) {
        avatar_fly(game.engine, self);
    } else {
        avatar_walk(game.engine, self);
    }
    self.sprite_index = picture_of(game.engine.input, avatar, self.sprite_index);
    // Shared anew each step, so changes made elsewhere to the moderation or identity state need no
    // call of their own.
    shs_self_set(game.client, shared::invisible, game.moderation.invisible);
    shs_self_set(game.client, shared::color, game.identity.color);
    shs_self_set(game.client, shared::holding, avatar.holding);
    expire_vip(game);
    // Anything below 1 is death, so a health of 0.5 is too. This comes before `view_follow`, which
    // then already gets the new position.
    if (avatar.player_health < 1) {
        respawn(game);
    }
    view_follow(game.engine, body_centre(self));
}

void avatar_draw(Game& game, Instance& self) {
    const PlayerIdentity& identity = game.identity;
    draw_avatar(
        game.engine, self,
        {identity.username, identity.color, identity.country, self.fields<Avatar>().holding}, true,
        game.plates);
    shs_self_set(game.client, shared::username, identity.username);
}

void create_locally(Game& game, ItemNumber item) {
    const auto cell = cell_near(pointer_in_room(game.engine));
    // Needs a cell near the pointer, the right to build, and an empty cell, so an existing block
    // is never replaced.
    if (cell && may_build(game) && !block_at(game, *cell)) {
        block_put(game, *cell, item_of(item).code());
    }
}

/// An event that only the player's own avatar heeds.
Handler own_event(Game& game, void (*handle)(Game& game, Instance& self)) {
    // Holds `game` by reference, so the game must outlive the registered handlers. `handle` is a
    // plain function pointer: a lambda passed here cannot capture anything.
    return [&game, handle](Instance& self) {
        if (is_avatar(game, self)) {
            handle(game, self);
        }
    };
}

} // namespace

Instance* avatar_find(const Game& game) {
    return instance_find(game.engine, game.avatar);
}

bool is_avatar(const Game& game, const Instance& instance) {
    // An instance marked as gone no longer counts, even while its id still matches.
    return instance.id == game.avatar && !instance.gone;
}

Instance* avatar_in(const Game& game, const Rect& area) {
    Instance* avatar = avatar_find(game);
    // An avatar without bounds overlaps nothing, so the result is null.
    const std::optional<Rect> shape = avatar ? instance_bounds(game.engine, *avatar) : std::nullopt;
    return shape && shape->overlaps(area) ? avatar : nullptr;
}

void avatar_spawn(Game& game) {
    Instance& avatar = instance_create(game.engine, obj_player, spawn_point(game.engine));
    // Until this is set, `is_avatar` denies the new instance, and the handlers from `own_event`
    // ignore it.
    game.avatar = avatar.id;
    avatar.image_speed = stride_speed;
    shs_self_set(game.client, shared::username, game.identity.username);
    shs_self_set(game.client, shared::country, game.identity.country);
    view_jump(game.engine, body_centre(avatar));
}

void avatar_move(Game& game, Point position) {
    if (Instance* avatar = avatar_find(game)) {
        avatar->move_to(kept_in_world(position, avatar_mask));
    }
}

void avatar_express(Game& game, Expression expression) {
    if (Instance* avatar = avatar_find(game)) {
        avatar->fields<Avatar>().expression = expression;
        // A new expression sets the full 100 frames again, so an earlier one's remaining time
        // cannot cut it short.
        avatar->alarm[expression_alarm] = expression_frames;
    }
}

void hold(Game& game) {
    Instance* avatar = avatar_find(game);
    const ItemNumber selected = placer_item(game);
    if (!avatar || selected == ItemNumber::none) {
        return;
    }
    const Item& item = item_of(selected);
    // Tested first, so that tools get their own message. The last branch answers both for an item
    // that cannot be held and for one of which none are left.
    if (item.is_tool()) {
        chat_notice(game, "You can't hold wrench and fist!", red);
    } else if (item.is_holdable() && profile_number(game, profile::count_of(item)) > 0) {
        avatar->fields<Avatar>().holding = item.key;
        chat_notice(game,
                    "You are now holding " + std::string(item.held_phrase) +
                        " and anyone in this world can take it from you!",
                    green);
    } else {
        chat_notice(game, "You can't hold an item that you don't own!", red);
    }
}

void respawn(Game& game) {
    if (Instance* avatar = avatar_find(game)) {
        avatar->move_to(spawn_point(game.engine));
        chat_send(game, "", red, game.identity.username + " died!", red);
        // Without this, `avatar_step` would find the health below 1 again and respawn the avatar
        // every step.
        avatar->fields<Avatar>().player_health = full_health;
    }
}

void avatar_define(Game& game) {
    Object player{
        .name = "obj_player", .sprite = standing.left, .mask = avatar_mask, .depth = avatar_depth};
    Events& events = player.events;
    // This and the two facing handlers change only fields of `self`, and run without the
    // `is_avatar` test.
    events.alarm[expression_alarm] = [](Instance& self) {
        self.fields<Avatar>().expression = Expression::none;
    };
    events.key_held = {
        {Key::down, own_event(game, [](Game& own, Instance&) { view_zoom_out(own.engine); })},
        {Key::up, own_event(game, [](Game& own, Instance&) { view_zoom_in(own.engine); })},
    };
    events.key_pressed = {
        {key_left, [](Instance& self) { self.fields<Avatar>().facing = Facing::left; }},
        {key_right, [](Instance& self) { self.fields<Avatar>().facing = Facing::right; }},
    };
    for (const auto& [key, item] : creation_keys) {
        // `own_event` cannot serve here, because its function pointer has no room for the item.
        // The lambda captures the item by value and makes the same test itself.
        events.key_pressed.push_back({key, [&game, made = item](Instance& self) {
                                          if (is_avatar(game, self)) {
                                              create_locally(game, made);
                                          }
                                      }});
    }
    events.step = own_event(game, avatar_step);
    events.draw = own_event(game, avatar_draw);
    // `events` refers into `player`, so every handler must be added before this move.
    object_define(game.engine, obj_player, std::move(player));
}

} // namespace tolvane
