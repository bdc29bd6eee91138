#include "core/instance_sync.h"

#include "core/builtin_variables.h"
#include "core/client.h"

#include <algorithm>

namespace tolvane {
namespace {

InstanceId to_instance_id(double number) {
    return InstanceId{to_int(number).value_or(number_of(InstanceId::none))};
}

std::optional<SyncKind> kind_of(int bits) {
    const auto has = [bits](int kind) { return (bits & kind) == kind; };
    if (!has(is_onetime)) {
        return std::nullopt;
    }
    return has(is_full) ? SyncKind::full : has(is_extended) ? SyncKind::extended : SyncKind::once;
}

/// The last step of a sync on every client.
void announce_sync(Instance& instance, PlayerId owner, NameMap<Value> variables) {
    auto& fields = instance.fields<SyncedFields>();
    fields.owner = owner;
    fields.variable_map = std::move(variables);
    fields.iself_last = instance.position();
    instance_user_event(instance, user_event_synced);
    fields.variable_map.clear();
}

void sync_own(Client& client, Instance& instance, SyncKind kind, bool second_id) {
    NameMap<Value> variables;
    for (const StagedVariable& staged : client.sync_staging.variables) {
        variables[staged.name] = staged.value;
    }
    const SyncSubject subject{second_id,
                              instance.id,
                              instance.object_index,
                              {{instance.x, instance.y}, {instance.speed, instance.direction}}};
    if (kind == SyncKind::once) {
        XServer_instance_sync_once(client, subject);
    } else {
        const auto sync =
            kind == SyncKind::full ? XServer_instance_sync_full : XServer_instance_sync_ext;
        const SyncId id = sync(client, subject, current_room(client));
        if (id == SyncId::none) {
            return;
        }
        instance.fields<SyncedFields>().syncID = id;
    }
    announce_sync(instance, shs_self_playerid(client), std::move(variables));
    client.sync_staging.variables.clear();
}

double number_in(const Action& action, SyncArgument which) {
    return action.argument(number_of(which)).real();
}

SyncId sync_id_in(const Action& action) {
    return SyncId{to_int(number_in(action, SyncArgument::syncID)).value_or(-1)};
}

ObjectId object_in(const Action& action) {
    return ObjectId{to_int(number_in(action, SyncArgument::object_index)).value_or(-1)};
}

/// A second server object would start the client over in the middle of its own step.
bool is_server_object(const Client& client, const Object& object) {
    return std::ranges::count(object.lineage, client.setup.obj) > 0;
}

bool game_lets_peers_create(const Client& client, ObjectId id) {
    const std::optional<std::vector<ObjectId>>& named = client.instance_sync.creatable;
    return !named || std::ranges::count(*named, id) > 0;
}

/// Forgets the record that a received extended or full sync brought, while no instance has it.
void forget_record(Client& client, const Action& action) {
    const InstanceRecord* record = XServer_instance_find(client, sync_id_in(action));
    if (action.type != ActionType::sync_once && record && record->instance_id == unlinked) {
        shs_instance_sync_destroy_silent(client, record->syncID);
    }
}

std::string describe_received(const Client& client, const Action& action) {
    if (action.type != ActionType::sync_full) {
        return action.type == ActionType::sync_once ? "is_onetime" : "is_extended";
    }
    const ObjectId id = object_in(action);
    const Object* object = client.engine.objects.find(id);
    return "is_full " + std::to_string(number_of(id)) + " / " + (object ? object->name : "");
}

Instance& create_received(Client& client, const Action& action) {
    const Point position{number_in(action, SyncArgument::x), number_in(action, SyncArgument::y)};
    Instance& instance = instance_create(client.engine, object_in(action), position);
    if (action.type == ActionType::sync_full) {
        debug_mode_line(
            client, "Created is_full instance " + std::to_string(number_of(instance.id)) +
                        (instance.gone ? ", 0 / " : ", 1 / ") + room_current(client.engine).name);
    }
    return instance;
}

/// Gives the instance the motion and the built-in variables of the sync. Returns all its variables.
NameMap<Value> apply_received(Instance& instance, const Action& action) {
    instance.direction = number_in(action, SyncArgument::direction);
    instance.speed = number_in(action, SyncArgument::speed);
    NameMap<Value> variables;
    for (std::size_t n = number_of(SyncArgument::first_variable); n < action.names.size(); ++n) {
        variables[action.names[n]] = action.arguments[n];
        XServer_variable_local_set(instance, action.names[n], action.arguments[n]);
    }
    return variables;
}

void adopt_received(Client& client, Instance& instance, const Action& action) {
    const SyncId id = sync_id_in(action);
    if (instance.gone) {
        if (action.type == ActionType::sync_full) {
            debug_line(client.engine, "failed to create is_full synced instance");
        }
        shs_instance_sync_destroy(client, id);
        return;
    }
    instance.fields<SyncedFields>().syncID = id;
    const bool linked = XServer_linksync(client, instance.id, id) != unlinked;
    announce_sync(instance, action.from, apply_received(instance, action));
    // A sync that ended in the frame in which it arrived had no instance to destroy yet.
    if (!linked) {
        instance_destroy(client.engine, instance);
    }
}

void end_sync_of_gone(Client& client, const InstanceRecord& record) {
    debug_mode_line(client, "Instance " + std::to_string(number_of(record.instance_id)) +
                                " does not exist");
    // One that went with its room lives on for the players who are still in that room.
    if (record.full_sync && !mover_value(record, "room").equals(client.driver.room)) {
        shs_instance_sync_destroy_silent(client, record.syncID);
    } else {
        shs_instance_sync_destroy(client, record.syncID);
    }
}

void move_fully_synced(Client& client, const InstanceRecord& record, Instance& instance) {
    if (record.owner == shs_self_playerid(client)) {
        const wire::Motion motion =
            reported_motion(client, instance, instance.fields<SyncedFields>().iself_last);
        XServer_instance4d(client, record.syncID, {{instance.x, instance.y}, motion});
    } else {
        mover_place(record, instance);
    }
}

} // namespace

void shs_instance_sync(Client& client, const Argument& instance, const Argument& kind,
                       std::initializer_list<Argument> variable_names) {
    XServer_verify(client);
    if (!instance.is_number()) {
        XServer_error(client, "shs_instance_sync: Got a string as instance (argument 0), but it "
                              "should be a real.");
        return;
    }
    if (!kind.is_number()) {
        XServer_error(client, "shs_instance_sync: Expected the second argument to be a real, but "
                              "got a string.");
        return;
    }
    Instance* found = instance_find(client.engine, to_instance_id(instance.real()));
    if (!found || !client.instance_sync.can_sync) {
        client.sync_staging.variables.clear();
        return;
    }
    for (const Argument& name : variable_names) {
        shs_instance_sync_var_add(client, name,
                                  XServer_variable_local_get(client.engine, *found, name.text()));
    }
    const int bits = to_int(kind.real()).value_or(0);
    if (const std::optional<SyncKind> chosen = kind_of(bits)) {
        sync_own(client, *found, *chosen, (bits & is_second_id) != 0);
    } else {
        XServer_error(client, "shs_instance_sync: Invalid second argument. The argument should be "
                              "is_onetime, is_extended, or is_full");
    }
}

void shs_instance_sync_creatable(Client& client, std::span<const ObjectId> objects) {
    client.instance_sync.creatable.emplace(objects.begin(), objects.end());
}

bool shs_instance_created_by_sync(const Client& client) {
    return !client.instance_sync.can_sync;
}

void place_synced_instances(Client& client) {
    int place = 0;
    while (const InstanceRecord* record = client.sync_registry.records.at(place)) {
        Instance* instance = instance_find(client.engine, record->instance_id);
        if (!instance && record->instance_id != unlinked) {
            end_sync_of_gone(client, *record);
            continue;
        }
        if (instance && record->full_sync) {
            move_fully_synced(client, *record, *instance);
        }
        ++place;
    }
}

void handle_sync(Client& client, const Action& action) {
    debug_mode_line(client, "Received instance to sync: " + describe_received(client, action));
    const ObjectId id = object_in(action);
    const Object* object = client.engine.objects.find(id);
    if (!game_lets_peers_create(client, id)) {
        const std::string name = object ? object->name : "object " + std::to_string(number_of(id));
        debug_line(client.engine,
                   "Dropped a received sync of " + name + ", which peers may not create here");
        forget_record(client, action);
        return;
    }
    if (!object || is_server_object(client, *object)) {
        return;
    }
    bool& can_sync = client.instance_sync.can_sync;
    can_sync = false;
    Instance& instance = create_received(client, action);
    if (action.type == ActionType::sync_once) {
        can_sync = true;
        announce_sync(instance, action.from, apply_received(instance, action));
    } else {
        adopt_received(client, instance, action);
        can_sync = true;
    }
}

void handle_sync_destroyed(Client& client, const Action& action) {
    InstanceId id = to_instance_id(action.argument(1).real());
    if (id == unlinked) {
        // Its instance was made after its end. If its id had come back by then, that instance was
        // linked to the newer record, whose own is still to be made.
        id = unlink_instance(client, sync_id_in(action));
    }
    if (Instance* instance = instance_find(client.engine, id)) {
        instance_destroy(client.engine, *instance);
    }
}

} // namespace tolvane
