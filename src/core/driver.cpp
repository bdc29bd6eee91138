/*
 * Ties the client to the game's frame. `shs_step` works out the room, shares the own player's
 * variables, runs the network step and then hands out queued actions, with the sharing and the
 * placing of instances done only in simple mode. `shs_draw` paints the chat and windows and
 * restores the pen.
 */
#include "core/driver.h"

#include "core/action_dispatch.h"
#include "core/client.h"

namespace tolvane {
namespace {

/// From this length on, a move is a jump to another place and says nothing about motion.
constexpr double longest_stride = 100;

void share_sprite(Client& client, const Instance& player) {
    // `image_index` needs this switch in addition to `sync_sprite`, which governs the whole
    // function.
    if (client.switches.sync_imageindex) {
        XServer_variable_player_set_real(client, "image_index", player.image_index);
    }
    XServer_variable_player_set_real(client, "sprite_index", number_of(player.sprite_index));
    XServer_variable_player_set_real(client, "image_speed", player.image_speed);
    XServer_variable_player_set_real(client, "image_xscale", player.image_xscale);
    XServer_variable_player_set_real(client, "image_yscale", player.image_yscale);
    XServer_variable_player_set_real(client, "image_alpha", player.image_alpha);
    XServer_variable_player_set_real(client, "image_angle", player.image_angle);
    XServer_variable_player_set_real(client, "image_blend", player.image_blend);
}

void share_player(Client& client, Instance& player) {
    player.fields<PlayerTag>().player_id = client.identity.player_id;
    // Also moves `self_last` up to the present place, so a second call in the same frame would see
    // no move.
    const wire::Motion motion = reported_motion(client, player, client.driver.self_last);
    XServer_variable_player_set_real(client, "x", player.x);
    XServer_variable_player_set_real(client, "y", player.y);
    XServer_variable_player_set_real(client, "direction", motion.direction);
    XServer_variable_player_set_real(client, "speed", motion.speed);
    if (client.switches.sync_sprite) {
        share_sprite(client, player);
    }
}

void share_own_state(Client& client) {
    XServer_variable_player_set_real(client, "room", client.driver.room);
    instance_each(client.engine, client.setup.obj_player,
                  [&](Instance& player) { share_player(client, player); });
}

bool chat_belongs_in_view(const Client& client) {
    const int bind = client.windows->chat_bind();
    // A chat bound to a view shows only while that view is the current one; the rectangle and room
    // bindings pass for any view.
    return bind == chat_bind_rectangle || bind == chat_bind_room ||
           bind == chat_bind_first_view + client.engine.view_current;
}

} // namespace

void shs_step(Client& client) {
    // Runs before the setup test, so windows work even when the client has not been set up.
    client.windows->total_step();
    if (!client.setup.set) {
        return;
    }
    // Has to precede `share_own_state`, which sends this value as the player's room.
    client.driver.room = current_room(client);
    if (client.setup.simple_mode) {
        share_own_state(client);
    }
    XServer_step(client);
    // Counts down one per step and stops at 0.
    if (client.switches.hide_login > 0) {
        --client.switches.hide_login;
    }
    // Follows the network step, so actions queued there reach the game in the same frame, before
    // the instances are placed.
    dispatch_actions(client);
    if (client.setup.simple_mode) {
        place_synced_instances(client);
        place_other_players(client);
    }
}

void shs_draw(Client& client) {
    if (client.switches.draw_enabled && chat_belongs_in_view(client)) {
        client.windows->chat_draw();
    }
    client.windows->total_draw();

    Pen& pen = client.engine.pen;
    pen.font = FontId::standard;
    pen.alpha = 1;
    pen.color = black;
}

void shs_logout(Client& client) {
    destroy_other_player_instances(client);
    XServer_logout(client);
}

void destroy_other_player_instances(Client& client) {
    // Object numbers of 0 or less are skipped, and nothing is destroyed.
    if (number_of(client.setup.obj_other_player) > 0) {
        instance_each(client.engine, client.setup.obj_other_player,
                      [&](Instance& other) { instance_destroy(client.engine, other); });
    }
}

double current_room(Client& client) {
    const ScriptId script = client.callbacks.script_room;
    if (client.engine.scripts.find(script)) {
        return to_number(script_call(client.engine, script));
    }
    return number_of(client.engine.room);
}

wire::Motion reported_motion(const Client& client, const Instance& instance, Point& last) {
    const Point move = instance.position() - last;
    // Updated before either return, so `last` never lags behind, even when the instance's own
    // motion is reported.
    last = instance.position();
    const double length = length_of(move);
    // With speed 0, a move from (10, 10) to (13, 14) is reported as speed 5 in that direction. A
    // move of 100 or more, or none, falls through to the instance's own values.
    if (client.switches.enable_speed_polyfill && instance.speed == 0 && length > 0 &&
        length < longest_stride) {
        return {length, direction_of(move)};
    }
    return {instance.speed, instance.direction};
}

} // namespace tolvane
