/*
 * Carries a sync from staged variables to the other clients, and turns one that arrives into a
 * record and an action. Variables are staged first; a sync call then gains an id unless it is a
 * one-off, frames the message, registers the record and empties the staging.
 * `XServer_readinstance` reads the fields in the order in which `XServer_instance_sendsync` writes
 * them, with the owner's player id in front, so the two have to change together. The staging is
 * shared by the three kinds of sync, so whichever is sent next takes what is staged.
 */
#include "core/sync_messages.h"

#include "core/client.h"
#include "core/wire/sync_message.h"

#include <algorithm>

namespace tolvane {
namespace {

using wire::ToService;

struct KindRow {
    ToService first_id; ///< The service passes a sync on under the id that it came with.
    ToService second_id;
    ActionType action;
};

/// By `SyncKind`.
constexpr KindRow kind_rows[] = {
    {ToService::sync_once, ToService::sync_once_second, ActionType::sync_once},
    {ToService::sync_extended, ToService::sync_extended_second, ActionType::sync_extended},
    {ToService::sync_full, ToService::sync_full_second, ActionType::sync_full},
};

// The row's index is the kind: sync_full_second is found in row 2, which is `SyncKind::full`. An
// id in none of the rows would give 3, which is no kind, so this expects one of the six sync ids.
SyncKind kind_of(const wire::Message& message) {
    const auto carries = [id = ToService{message.mid}](const KindRow& row) {
        return id == row.first_id || id == row.second_id;
    };
    return static_cast<SyncKind>(std::ranges::find_if(kind_rows, carries) - kind_rows);
}

// The list grows to reach the slot but is not shortened: with two staged, slot 4 makes it five
// long, and slots 2 and 3 hold nameless zeros until they are set. The range is checked first,
// because a negative slot would index outside the list.
void stage(Client& client, int slot, std::string_view name, const Argument& value,
           double precision) {
    if (slot < 0 || slot >= most_sync_variables) {
        XServer_error(client, "You cannot sync more than 13 variables!");
    } else if (require_sendable(client, name) && require_sendable(client, value.text())) {
        std::vector<StagedVariable>& staged = client.sync_staging.variables;
        staged.resize(std::max<std::size_t>(staged.size(), slot + 1));
        staged[slot] = {std::string(name), value.value(), precision};
    }
}

void add_variable(InstanceRecord& record, std::string_view name, const Value& value) {
    mover_store(record, name, value);
    record.variable_names.emplace_back(name);
}

/// Only a full sync keeps its staged variables in its record, and sends each of them once more.
SyncId sync_with_record(Client& client, SyncKind kind, const SyncSubject& subject, double room) {
    const std::optional<std::uint16_t> wire_id = XServer_gainSyncID(client);
    const SyncId id = wire_id ? sync_id_of(*wire_id) : SyncId::none;
    if (wire_id) {
        XServer_instance_sendsync(client, kind, subject, id, room);
        InstanceRecord record =
            XServer_new_instance(id, subject.instance, subject.movement, kind == SyncKind::full,
                                 shs_self_playerid(client), room);
        if (record.full_sync) {
            for (const StagedVariable& variable : client.sync_staging.variables) {
                add_variable(record, variable.name, variable.value);
                record.precisions[variable.name] = variable.precision;
            }
            // The next `send_instance_changes` works through this list. The room is not in it, as
            // `XServer_new_instance` stores that without listing its name.
            record.variable_changed = record.variable_names;
        }
        register_instance(client, std::move(record));
    }
    // Emptied even when no id was free, or the next sync would send these variables too.
    client.sync_staging.variables.clear();
    return id;
}

// The order of the arguments has to match `SyncArgument`, and `names` runs parallel to it. The
// variables are appended afterwards from index 7, first_variable: with two of them the action has
// nine arguments, the last two at 7 and 8.
Action action_for(SyncKind kind, PlayerId owner, SyncId id, const wire::SyncHead& head) {
    const auto [position, motion] = head.movement;
    return {.type = kind_rows[number_of(kind)].action,
            .from = owner,
            .arguments = {number_of(id), head.object, position.x, position.y, motion.direction,
                          motion.speed, head.variable_count},
            .names = {"syncID", "object_index", "x", "y", "direction", "speed", "variable_count"}};
}

} // namespace

void shs_instance_sync_var_add(Client& client, const Argument& name, const Argument& value,
                               double precision) {
    if (!name.is_text()) {
        XServer_error(client, "shs_instance_sync_var_add: Expected argument 1 to be a string. "
                              "Please note variable names should be written with quotes.");
        return;
    }
    const auto next_slot = static_cast<int>(client.sync_staging.variables.size());
    stage(client, next_slot, name.text(), value, precision);
}

void XServer_instance_sync_set_variable_real(Client& client, int slot, std::string_view name,
                                             double value, double precision) {
    stage(client, slot, name, value, precision);
}

void XServer_instance_sync_set_variable_string(Client& client, int slot, std::string_view name,
                                               std::string_view value, double precision) {
    stage(client, slot, name, value, precision);
}

void XServer_instance_sync_once(Client& client, const SyncSubject& subject) {
    XServer_instance_sendsync(client, SyncKind::once, subject, SyncId::none, current_room(client));
    client.sync_staging.variables.clear();
}

SyncId XServer_instance_sync_ext(Client& client, const SyncSubject& subject, double room) {
    return sync_with_record(client, SyncKind::extended, subject, room);
}

SyncId XServer_instance_sync_full(Client& client, const SyncSubject& subject, double room) {
    const SyncId id = sync_with_record(client, SyncKind::full, subject, room);
    const Value& own_room = self_variable(client, "room");
    // `shs_instance_set` marks the room for sending if the own one differs from `room`, the value
    // that the new record holds.
    if (id != SyncId::none && !own_room.is_missing()) {
        shs_instance_set(client, id, "room", own_room);
    }
    return id;
}

void XServer_instance_sendsync(Client& client, SyncKind kind, const SyncSubject& subject, SyncId id,
                               double room) {
    // The room goes out as a message of its own, so it has to be finished before the sync's
    // message is begun.
    if (self_variable(client, "room") != Value(room)) {
        send_variable(client, ToService::player_variable, wire::Scope::player, "room", room,
                      wire::default_precision);
    }
    const std::vector<StagedVariable>& staged = client.sync_staging.variables;
    wire::Writer& out = XServer_preparesend(client);
    // A one-off has no id to write, and the reader leaves it out on the same condition.
    if (kind != SyncKind::once) {
        out.u16(wire_id_of(id));
    }
    // The count fits a byte, as `stage` allows at most 13.
    write_sync_head(out, {number_of(subject.object), subject.movement,
                          static_cast<std::uint8_t>(staged.size())});
    for (const StagedVariable& variable : staged) {
        XServer_writevariable(client.connection.outbox, wire::Scope::sync, variable.name,
                              variable.value, variable.precision);
    }
    const KindRow& row = kind_rows[number_of(kind)];
    XServer_send(client, subject.second_id ? row.second_id : row.first_id);
}

void XServer_readinstance(Client& client, wire::Message& in) {
    debug_line(client.engine, "Syncing instance...");
    const SyncKind kind = kind_of(in);
    const PlayerId owner = XShs_cache_player_read(in, client.connection.inbox);
    const SyncId id = kind == SyncKind::once ? SyncId::none : sync_id_of(in.u16());
    const wire::SyncHead head = read_sync_head(in);

    Action action = action_for(kind, owner, id, head);
    InstanceRecord record = XServer_new_instance(id, unlinked, head.movement,
                                                 kind == SyncKind::full, owner, client.driver.room);
    // A count that promises more than the message holds ends at the first failed read.
    for (int i = 0; i < head.variable_count && !in.failed(); ++i) {
        wire::Variable variable = read_variable(in, client.connection.inbox, wire::Scope::sync);
        // The record takes its copy before the value is moved into the action.
        if (record.full_sync) {
            add_variable(record, variable.name, variable.value);
        }
        action.arguments.push_back(std::move(variable.value));
        action.names.emplace_back(variable.name);
    }
    // Record and action are still local here, so a message cut short leaves neither behind.
    if (in.failed()) {
        return;
    }
    if (kind != SyncKind::once) {
        register_instance(client, std::move(record));
    }
    client.actions.queue.push_back(std::move(action));
}

} // namespace tolvane
