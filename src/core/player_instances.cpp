#include "core/player_instances.h"

#include "core/client.h"

#include <cmath>

namespace tolvane {
namespace {

/// Where the instance of a player in another room waits.
constexpr Point out_of_sight{-1000, -1000};

/// A variable as a number that is safe to give to the engine.
double finite_variable(const PlayerRecord& player, std::string_view name) {
    const double number = mover_value(player, name).real();
    return std::isfinite(number) ? number : 0;
}

double scale_variable(const PlayerRecord& player, std::string_view name) {
    constexpr double least_scale = 0.0001;
    const double scale = finite_variable(player, name);
    return scale == 0 ? least_scale : scale;
}

void copy_sprite(Client& client, const PlayerRecord& player, Instance& instance) {
    if (XServer_other_index_changed(client, player.id) && client.switches.sync_imageindex) {
        instance.image_index = finite_variable(player, "image_index");
    }
    const std::optional<int> sprite = to_int(mover_value(player, "sprite_index").real());
    instance.sprite_index = sprite ? SpriteId{*sprite} : SpriteId::none;
    instance.image_speed = finite_variable(player, "image_speed");
    instance.image_xscale = scale_variable(player, "image_xscale");
    instance.image_yscale = scale_variable(player, "image_yscale");
    instance.image_alpha = finite_variable(player, "image_alpha");
    instance.image_angle = finite_variable(player, "image_angle");
    instance.image_blend = to_color(finite_variable(player, "image_blend"));
}

void place(Client& client, const PlayerRecord& player, Instance& instance) {
    auto& fields = instance.fields<OtherPlayerFields>();
    fields.room_id = mover_value(player, "room").real();
    instance.visible = fields.room_id == client.driver.room;
    if (!instance.visible) {
        instance.move_to(out_of_sight);
        return;
    }
    mover_place(player, instance);
    if (client.switches.sync_sprite) {
        copy_sprite(client, player, instance);
    }
    fields.name = mover_value(player, "name").text();
}

} // namespace

void place_other_players(Client& client) {
    // An instance outlives its record at the end of a versus match; all its variables then read 0.
    const PlayerRecord nobody;
    instance_each(client.engine, client.setup.obj_other_player, [&](Instance& instance) {
        const PlayerRecord* player = client.players.find(instance.fields<PlayerTag>().player_id);
        place(client, player ? *player : nobody, instance);
    });
}

void handle_player_joined(Client& client, const Action& action) {
    const std::string name = to_text(action.argument(0));
    Value newcomer = action.from;
    if (client.setup.obj_other_player != ObjectId::none) {
        Instance& instance = instance_create(client.engine, client.setup.obj_other_player, {});
        instance.fields<PlayerTag>().player_id = action.from;
        instance.fields<OtherPlayerFields>() = {.name = name};
        newcomer = number_of(instance.id);
    }
    script_call(client.engine, client.callbacks.script_login, {newcomer});
    if (action.type == ActionType::player_joined) {
        show_notice(client, Notice::logged_in, name);
    }
}

void handle_player_left(Client& client, const Action& action) {
    if (client.setup.obj_other_player == ObjectId::none) {
        script_call(client.engine, client.callbacks.script_logout, {action.from});
        return;
    }
    instance_each(client.engine, client.setup.obj_other_player, [&](Instance& instance) {
        if (instance.fields<PlayerTag>().player_id != action.from) {
            return;
        }
        if (action.type == ActionType::player_left) {
            show_notice(client, Notice::logged_out, instance.fields<OtherPlayerFields>().name);
        }
        script_call(client.engine, client.callbacks.script_logout, {number_of(instance.id)});
        instance_destroy(client.engine, instance);
    });
}

} // namespace tolvane
