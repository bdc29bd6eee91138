/*
 * Keeps the records in a roster by sync id, with a map from instance ids to sync ids beside it. A
 * lookup by instance goes through the map and then the roster, so registering, linking, unlinking
 * and removing have to keep the two in step. A new record is built by `XServer_new_instance` and
 * listed by `register_instance`; a received one has no instance until `XServer_linksync` gives it
 * one. The ids of the own syncs come from a window that the service sets.
 */
#include "core/sync_registry.h"

#include "core/client.h"
#include "core/wire/sync_message.h"

#include <utility>

namespace tolvane {

InstanceRecord XServer_new_instance(SyncId id, InstanceId instance,
                                    const wire::FullMovement& movement, bool full, PlayerId owner,
                                    double room) {
    const Point position{movement.position.x, movement.position.y};
    InstanceRecord record;
    record.syncID = id;
    record.instance_id = instance;
    record.full_sync = full;
    record.owner = owner;
    record.reported = movement;
    record.motion = {.shown = position,
                     .target = position,
                     .speed = movement.motion.speed,
                     .direction = movement.motion.direction,
                     .last_target = position,
                     .last_speed = movement.motion.speed,
                     .last_direction = movement.motion.direction,
                     .start = position};
    // Stored among the variables but not in `variable_names`, so `XServer_instance_varN` does not
    // count it.
    mover_store(record, "room", room);
    return record;
}

void register_instance(Client& client, InstanceRecord record) {
    const SyncId id = record.syncID;
    const InstanceRecord* listed = client.sync_registry.records.add(id, std::move(record));
    // `unlinked` must stay out of the map, where records without an instance would share it as one
    // key.
    if (listed && listed->instance_id != unlinked) {
        client.sync_registry.instance_map[listed->instance_id] = id;
    }
}

InstanceRecord* XServer_instance_find(const Client& client, SyncRef instance) {
    const SyncRegistry& registry = client.sync_registry;
    if (const SyncId* id = std::get_if<SyncId>(&instance)) {
        return registry.records.find(*id);
    }
    const auto link = registry.instance_map.find(std::get<InstanceId>(instance));
    return link == registry.instance_map.end() ? nullptr : registry.records.find(link->second);
}

InstanceId XServer_linksync(Client& client, InstanceId instance, SyncId id) {
    if (client.setup.debugging) {
        debug_line(client.engine, "LinkSync: " + std::to_string(number_of(id)) + " ==> " +
                                      std::to_string(number_of(instance)));
    }
    InstanceRecord* record = client.sync_registry.records.find(id);
    if (!record) {
        return unlinked;
    }
    // Drops the old link first; otherwise the former instance would still lead to this record.
    unlink_instance(client, id);
    record->instance_id = instance;
    // This can take the instance over from another record, which keeps its `instance_id` but is no
    // longer found by it.
    client.sync_registry.instance_map[instance] = id;
    return instance;
}

InstanceId unlink_instance(Client& client, SyncId id) {
    SyncRegistry& registry = client.sync_registry;
    InstanceRecord* record = registry.records.find(id);
    if (!record) {
        return unlinked;
    }
    // An instance that was synced twice belongs to its newer record, and stays linked to that.
    const auto link = registry.instance_map.find(record->instance_id);
    if (link != registry.instance_map.end() && link->second == id) {
        registry.instance_map.erase(link);
    }
    return std::exchange(record->instance_id, unlinked);
}

std::optional<std::uint16_t> XServer_gainSyncID(Client& client) {
    SyncWindow& window = client.sync_registry.window;
    // The search goes on from the id given last, so a freed id tends to rest before it is used
    // again. With start 2000 and position 999 the position wraps to 0, and 2000 is tried next.
    for (int tried = 0; tried < wire::sync_window_size; ++tried) {
        window.position = (window.position + 1) % wire::sync_window_size;
        const int id = window.start + window.position;
        // Wire ids have 16 bits: with start 65000, position 535 gives 65535, and the positions
        // after it are skipped.
        if (id <= UINT16_MAX && !client.sync_registry.records.find(SyncId{id + sync_id_offset})) {
            return static_cast<std::uint16_t>(id);
        }
    }
    debug_mode_error(client, "This client is syncing more than 1000 instances at the same time. "
                             "There's a limit on the number of instances a client can sync. If you "
                             "need more, you should destroy others.");
    return std::nullopt;
}

bool shs_instance_sync_destroy_silent(Client& client, SyncId id) {
    // Unlinked first, because the map entry is found through the record.
    unlink_instance(client, id);
    return client.sync_registry.records.remove(id);
}

void XServer_clear_instances(Client& client) {
    // The window and its position stay, so new ids carry on from the last one.
    client.sync_registry.records.clear();
    client.sync_registry.instance_map.clear();
}

int XServer_instanceN(const Client& client) {
    return client.sync_registry.records.count();
}

InstanceId XServer_instanceID(const Client& client, int n) {
    const InstanceRecord* record = client.sync_registry.records.at(n);
    return record ? record->instance_id : unlinked;
}

bool XServer_instance_isfull(const Client& client, int n) {
    const InstanceRecord* record = client.sync_registry.records.at(n);
    return record && record->full_sync;
}

int XServer_instance_varN(const Client& client, SyncId id) {
    const InstanceRecord* record = XServer_instance_find(client, id);
    return record ? static_cast<int>(record->variable_names.size()) : 0;
}

std::string XServer_instance_get_varname(const Client& client, SyncId id, int n) {
    // A missing record counts 0 names, so the dereference below is reached with a record that
    // exists.
    const bool listed = n >= 0 && n < XServer_instance_varN(client, id);
    return listed ? XServer_instance_find(client, id)->variable_names[n] : "";
}

void receive_sync_window(Client& client, wire::Message& in) {
    // The position starts again at 0, so start + 1 is the first id tried. A message cut short
    // leaves the old window.
    if (const SyncWindow window{.start = in.u16(), .end = in.u16()}; !in.failed()) {
        client.sync_registry.window = window;
    }
}

} // namespace tolvane
