/*
 * Reads and changes the shared values of synced instances, and passes the changes on. Setting a
 * value alters the record and marks it; `send_instance_changes` later sends what is marked, while
 * handover and destruction are sent at once. Movement set on this client is kept in `reported` and
 * received movement steers `motion`, so the two do not overwrite each other. The receivers read
 * their message to its end, find the record by sync id and store the news without marking it,
 * which keeps it from being sent back.
 */
#include "core/synced_instances.h"

#include "core/client.h"

#include <utility>

namespace tolvane {
namespace {

constexpr std::string_view unknown_sync_id = "Server sent unknown syncID";

// An unknown instance reads as the number 0, so `shs_instance_isreal` is true for it.
Argument instance_value(const Client& client, SyncRef instance, std::string_view name) {
    const InstanceRecord* record = XServer_instance_find(client, instance);
    return record ? mover_value(*record, name) : Argument(0);
}

/// The part of `movement` that goes by `name`, or null.
double* movement_field(wire::FullMovement& movement, std::string_view name) {
    return name == "x"           ? &movement.position.x
           : name == "y"         ? &movement.position.y
           : name == "speed"     ? &movement.motion.speed
           : name == "direction" ? &movement.motion.direction
                                 : nullptr;
}

void set_variable(InstanceRecord& record, std::string_view name, const Argument& value) {
    const Value* stored = find_named(record.variables, name);
    // A new name is listed and marked; a known one is marked when the value differs. Setting 5 and
    // then 6 before the next sending marks the name twice, and both messages carry 6, since the
    // value is read when it is sent.
    if (!stored) {
        record.variable_names.emplace_back(name);
    }
    if (!stored || !value.equals(*stored)) {
        record.variable_changed.emplace_back(name);
        mover_store(record, name, value.value());
    }
}

void send_about(Client& client, wire::ToService id, const InstanceRecord& record) {
    XServer_preparesend(client).u16(wire_id_of(record.syncID));
    XServer_send(client, id);
}

void send_instance_variable(Client& client, const InstanceRecord& record, std::string_view name) {
    const double* precision = find_named(record.precisions, name);
    XServer_preparesend(client).u16(wire_id_of(record.syncID));
    XServer_writevariable(client.connection.outbox, wire::Scope::instance, name,
                          mover_value(record, name).value(),
                          precision ? *precision : wire::default_precision);
    XServer_send(client, wire::ToService::instance_variable);
}

/// The record that a message, now read to its end, is about. Null when the message was cut short,
/// and when there is no such record, which is remarked on in debug mode.
InstanceRecord* subject_of(Client& client, const wire::Message& in, SyncId id,
                           std::string_view remark) {
    // The check covers the reads made before the call, so a caller has to read its whole message
    // first.
    if (in.failed()) {
        return nullptr;
    }
    InstanceRecord* record = XServer_instance_find(client, id);
    if (!record) {
        debug_mode_line(client, remark);
    }
    return record;
}

} // namespace

Value shs_instance_get(const Client& client, SyncRef instance, std::string_view name) {
    const Argument value = instance_value(client, instance, name);
    return value.is_number() ? value.value() : Value(value.text());
}

double shs_instance_get_real(const Client& client, SyncRef instance, std::string_view name) {
    return instance_value(client, instance, name).real();
}

std::string shs_instance_get_string(const Client& client, SyncRef instance, std::string_view name) {
    return std::string(instance_value(client, instance, name).text());
}

bool shs_instance_isreal(const Client& client, SyncRef instance, std::string_view name) {
    return instance_value(client, instance, name).is_number();
}

bool shs_instance_set(Client& client, SyncRef instance, std::string_view name,
                      const Argument& value) {
    InstanceRecord* record = XServer_instance_find(client, instance);
    if (!record) {
        const int number = std::visit([](auto id) { return number_of(id); }, instance);
        debug_line(client.engine, "shs_instance_set_*: Unknown instance " + std::to_string(number));
        return false;
    }
    // The four movement names are caught before the variables, so "x" is not stored as one. They
    // take numbers: a text is refused with false, and an equal number returns true without marking
    // a move.
    if (double* field = movement_field(record->reported, name)) {
        if (value.is_number() && *field != value.real()) {
            *field = value.real();
            record->has_moved = true;
        }
        return value.is_number();
    }
    if (!require_sendable(client, name) || !require_sendable(client, value.text())) {
        return false;
    }
    set_variable(*record, name, value);
    return true;
}

bool shs_instance_set_real(Client& client, SyncRef instance, std::string_view name, double value) {
    return shs_instance_set(client, instance, name, value);
}

bool shs_instance_set_string(Client& client, SyncRef instance, std::string_view name,
                             std::string_view value) {
    return shs_instance_set(client, instance, name, value);
}

// Goes through the comparison in `shs_instance_set` four times, so a repeat of the same movement
// marks nothing, and several differences still make one message.
void XServer_instance4d(Client& client, SyncRef instance, const wire::FullMovement& movement) {
    shs_instance_set_real(client, instance, "x", movement.position.x);
    shs_instance_set_real(client, instance, "y", movement.position.y);
    shs_instance_set_real(client, instance, "speed", movement.motion.speed);
    shs_instance_set_real(client, instance, "direction", movement.motion.direction);
}

PlayerId shs_instance_get_owner(const Client& client, SyncRef instance) {
    const InstanceRecord* record = XServer_instance_find(client, instance);
    return record ? record->owner : 0;
}

bool shs_instance_is_owner(const Client& client, SyncRef instance) {
    const InstanceRecord* record = XServer_instance_find(client, instance);
    // An instance without a record is not shared, so it counts as this client's own.
    return !record || record->owner == shs_self_playerid(client);
}

void shs_instance_handover(Client& client, SyncRef instance) {
    // The owner in the record stays as it is until `receive_instance_owner` changes it.
    if (const InstanceRecord* record = XServer_instance_find(client, instance)) {
        send_about(client, wire::ToService::instance_handover, *record);
    }
}

void shs_instance_handover_all(Client& client) {
    for (const auto& record : client.sync_registry.records) {
        if (record->instance_id != unlinked) {
            // Named by sync id, because an instance that was synced twice would lead to its newer
            // record both times.
            shs_instance_handover(client, record->syncID);
        }
    }
}

void shs_instance_sync_destroy(Client& client, SyncRef instance) {
    if (const InstanceRecord* record = XServer_instance_find(client, instance)) {
        // Sent first: the message takes its id from the record, which the next line removes.
        send_about(client, wire::ToService::sync_destroy, *record);
        shs_instance_sync_destroy_silent(client, record->syncID);
    }
}

// Has to run once a frame, since `XServer_updateposition` moves by one frame per call. A record's
// variables go out before its movement, and the marks are cleared so that the next call sends new
// changes alone.
void send_instance_changes(Client& client) {
    for (const auto& record : client.sync_registry.records) {
        // Smooths the full syncs that another client owns; once this client becomes the owner, the
        // smoothing stops.
        if (record->full_sync && record->owner != shs_self_playerid(client)) {
            XServer_updateposition(client, record->motion);
        }
        for (const std::string& name : record->variable_changed) {
            send_instance_variable(client, *record, name);
        }
        record->variable_changed.clear();
        // The flag is cleared as it is read, so however many fields changed, the movement goes out
        // once.
        if (std::exchange(record->has_moved, false)) {
            XServer_send_instance4d(client, wire_id_of(record->syncID), record->reported);
        }
    }
}

void XServer_send_instance4d(Client& client, std::uint16_t wire_id,
                             const wire::FullMovement& movement) {
    write_full_movement(XServer_preparesend(client).u16(wire_id), movement);
    XServer_send(client, wire::ToService::instance_movement);
}

void receive_instance_variable(Client& client, wire::Message& in) {
    const SyncId id = sync_id_of(in.u16());
    wire::Variable variable = read_variable(in, client.connection.inbox, wire::Scope::instance);
    if (InstanceRecord* record = subject_of(client, in, id, unknown_sync_id)) {
        // `mover_store` leaves `variable_changed` alone, where `set_variable` would mark the value
        // and have it sent back.
        mover_store(*record, variable.name, std::move(variable.value));
    }
}

void receive_instance_movement(Client& client, wire::Message& in) {
    const SyncId id = sync_id_of(in.u16());
    const wire::FullMovement target = read_full_movement(in);
    if (InstanceRecord* record = subject_of(client, in, id, unknown_sync_id)) {
        mover_aim(client, *record, target);
    }
}

void receive_instance_owner(Client& client, wire::Message& in) {
    const SyncId id = sync_id_of(in.u16());
    const PlayerId owner = XShs_cache_player_read(in, client.connection.inbox);
    if (InstanceRecord* record = subject_of(
            client, in, id, "Received takeover-request for instance that does not exist.")) {
        // From here on `shs_instance_is_owner` and the smoothing in `send_instance_changes` follow
        // the new owner.
        record->owner = owner;
    }
}

void receive_sync_destroy(Client& client, wire::Message& in) {
    const SyncId id = sync_id_of(in.u16());
    if (in.failed()) {
        return;
    }
    debug_mode_line(client, "Destroy " + std::to_string(number_of(id)));
    // Stays `none` if there is no record; a record without an instance gives `unlinked` instead.
    // The action is made in either case.
    InstanceId instance = InstanceId::none;
    if (const InstanceRecord* record = XServer_instance_find(client, id)) {
        instance = record->instance_id;
        debug_mode_line(client, "IID: " + std::to_string(number_of(instance)));
    }
    XAction(client, ActionType::sync_destroyed).arguments = {number_of(id), number_of(instance)};
    // Comes last, as the instance id for the action has to be read before the record is unlinked
    // and removed.
    shs_instance_sync_destroy_silent(client, id);
}

} // namespace tolvane
