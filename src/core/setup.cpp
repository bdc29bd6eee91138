#include "core/setup.h"

#include "core/client.h"

namespace tolvane {
namespace {

/// The game's side of the start. Its settings and switches begin as their structs declare them.
void XServer_init_ksl(Client& client) {
    client.windows->init();
}

/// The core's side of the start: the state that depends on the engine.
void XServer_init(Client& client) {
    if (in_debug_mode(client)) {
        shs_debug_enable(client);
    }
    client.smoothing.timer_threshold = 1e6 / client.engine.room_speed;
}

/// A setting may be given as a number or as a text, and keeps two decimals either way.
double setting_number(const Argument& setting) {
    return to_number(to_text(setting.value()));
}

void set_player_objects(Client& client, ObjectId player, ObjectId other_player) {
    const bool both_given = number_of(player) >= 0 && number_of(other_player) >= 0;
    client.setup.obj_player = both_given ? player : ObjectId::none;
    client.setup.obj_other_player = both_given ? other_player : ObjectId::none;
    // The other players stay logged in when the room changes, so their instances must stay too.
    if (Object* object = client.engine.objects.find(client.setup.obj_other_player)) {
        object->persistent = true;
    }
}

} // namespace

void shs_init(Client& client, ObjectId server_object) {
    XServer_init_ksl(client);
    XServer_init(client);
    client.setup.obj = server_object;

    const Object* object = client.engine.objects.find(server_object);
    if (!object || !object->persistent) {
        throw FatalError("shs_init(): The Skeinhall Server-object should be persistent.");
    }
}

void shs_settings(Client& client, const Argument& simple_mode, const Argument& game_version,
                  ObjectId player_object, ObjectId other_player_object) {
    Setup& setup = client.setup;
    shs_connect(client);
    debug_line(client.engine, "Connected.");

    setup.simple_mode = is_true(setting_number(simple_mode));
    setup.version_num = setting_number(game_version);
    shs_setversion(client, setup.version_num);
    set_player_objects(client, player_object, other_player_object);
    setup.set = true;

    if (!instance_first(client.engine, setup.obj)) {
        instance_create(client.engine, setup.obj, {});
    }
}

void shs_setversion(Client& client, double game_version) {
    XServer_preparesend(client).f64(game_version);
    XServer_send(client, wire::ToService::game_version);
}

double shs_version() {
    return wire::client_version;
}

bool shs_update_has_updated(const Client& client) {
    const auto& arguments = client.engine.options.arguments;
    return !arguments.empty() && arguments.front() == "-update";
}

void shs_debug_hide_errors(Client& client) {
    client.setup.show_errors = false;
}

void shs_debug_enable(Client& client) {
    client.setup.debugging = true;
}

} // namespace tolvane
