#include "core/player_instances.h"

#include "core/client.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace tolvane {
namespace {

/// Where the instance of a player in another room waits.
constexpr Point out_of_sight{-1000, -1000};

/// A variable as a number that is safe to give to the engine.
double finite_variable(const PlayerRecord& player, KnownVariable variable) {
    const double number = player.variables.known_number(variable);
    return std::isfinite(number) ? number : 0;
}

double scale_variable(const PlayerRecord& player, KnownVariable variable) {
    constexpr double least_scale = 0.0001;
    const double scale = finite_variable(player, variable);
    return scale == 0 ? least_scale : scale;
}

void copy_sprite(const Client& client, PlayerRecord& player, Instance& instance) {
    if (std::exchange(player.image_index_changed, false) && client.switches.sync_imageindex) {
        instance.image_index = finite_variable(player, KnownVariable::image_index);
    }
    const std::optional<int> sprite =
        to_int(player.variables.known_number(KnownVariable::sprite_index));
    instance.sprite_index = sprite ? SpriteId{*sprite} : SpriteId::none;
    instance.image_speed = finite_variable(player, KnownVariable::image_speed);
    instance.image_xscale = scale_variable(player, KnownVariable::image_xscale);
    instance.image_yscale = scale_variable(player, KnownVariable::image_yscale);
    instance.image_alpha = finite_variable(player, KnownVariable::image_alpha);
    instance.image_angle = finite_variable(player, KnownVariable::image_angle);
    instance.image_blend = to_color(finite_variable(player, KnownVariable::image_blend));
}

/// The record of the instance's player, or null.
PlayerRecord* record_of(Client& client, OtherPlayerFields& fields, PlayerId player) {
    const std::uint64_t generation = client.players.generation();
    if (fields.record_generation != generation || !fields.record || fields.record->id != player) {
        fields.record = client.players.find(player);
        fields.record_generation = generation;
    }
    return fields.record;
}

void wake(Client& client, std::span<const InstanceId> instances) {
    for (const InstanceId id : instances) {
        if (Instance* instance = instance_find(client.engine, id)) {
            instance_wake(client.engine, *instance);
        }
    }
}

/// Wakes the parked instances whose placing would no longer be what it was.
void wake_changed(Client& client) {
    Players& players = client.players;
    ParkedPlayers& parked = players.parked;
    if (std::exchange(players.wake_all, false) || parked.room != client.driver.room ||
        parked.kind != client.setup.obj_other_player) {
        for (const auto& [player, instances] : parked.by_player) {
            wake(client, instances);
        }
        parked.by_player.clear();
    }
    for (const PlayerId player : players.to_wake) {
        if (const auto found = parked.by_player.find(player); found != parked.by_player.end()) {
            wake(client, found->second);
            parked.by_player.erase(found);
        }
    }
    players.to_wake.clear();
    parked.room = client.driver.room;
    parked.kind = client.setup.obj_other_player;
}

/// An instance that was hidden in the last frame too is placed the same in every frame to come, and
/// may sit them out if its kind allows.
void park_if_resting(Client& client, PlayerId player, OtherPlayerFields& fields,
                     Instance& instance) {
    const bool hidden_before = std::exchange(fields.hidden, !instance.visible);
    if (hidden_before && fields.hidden && instance.object->rests_while_hidden) {
        instance_park(client.engine, instance);
        client.players.parked.by_player[player].push_back(instance.id);
    }
}

void place(const Client& client, PlayerRecord& player, OtherPlayerFields& fields,
           Instance& instance) {
    fields.room_id = player.variables.known_number(KnownVariable::room);
    instance.visible = fields.room_id == client.driver.room;
    if (!instance.visible) {
        instance.move_to(out_of_sight);
        return;
    }
    mover_place(player.motion, instance);
    if (client.switches.sync_sprite) {
        copy_sprite(client, player, instance);
    }
    fields.name = player.variables.known(KnownVariable::name).text();
}

} // namespace

void place_other_players(Client& client) {
    // An instance outlives its record at the end of a versus match; all its variables then read 0.
    PlayerRecord nobody;
    wake_changed(client);
    const ObjectId kind = client.setup.obj_other_player;
    const auto is_placed = [kind](const Instance& instance) {
        return !instance.gone && !instance.parked && instance_is(instance, kind);
    };
    // Each instance leads to its fields and they to its record and texts: the memory of each is
    // asked for a few steps after that of the one before, and a few before it is read.
    constexpr std::size_t step = prefetch_distance;
    const std::span<Instance* const> awake = instances_awake(client.engine);
    for (std::size_t i = 0; i < awake.size(); ++i) {
        if (i + 3 * step < awake.size()) {
            prefetch_instance(awake[i + 3 * step]);
        }
        if (i + 2 * step < awake.size() && is_placed(*awake[i + 2 * step])) {
            prefetch(&awake[i + 2 * step]->fields<OtherPlayerFields>(),
                     offsetof(OtherPlayerFields, last_chat_message));
        }
        if (i + step < awake.size() && is_placed(*awake[i + step])) {
            const auto& ahead = awake[i + step]->fields<OtherPlayerFields>();
            if (ahead.record && ahead.record_generation == client.players.generation()) {
                prefetch(ahead.record); // Not one that is gone.
            }
            prefetch(ahead.name.data(), ahead.name.size());
        }
        Instance& instance = *awake[i];
        if (!is_placed(instance)) {
            continue;
        }
        auto& fields = instance.fields<OtherPlayerFields>();
        const PlayerId id = instance.fields<PlayerTag>().player_id;
        PlayerRecord* player = record_of(client, fields, id);
        place(client, player ? *player : nobody, fields, instance);
        park_if_resting(client, id, fields, instance);
    }
}

void handle_player_joined(Client& client, const Action& action) {
    const std::string name = to_text(action.argument(0));
    Value newcomer = action.from;
    if (client.setup.obj_other_player != ObjectId::none) {
        Instance& instance = instance_create(client.engine, client.setup.obj_other_player, {});
        instance.fields<OtherPlayerFields>() = {.name = name};
        // Put on last, the tag is found first: it is what the game reads most.
        instance.fields<PlayerTag>().player_id = action.from;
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
