// Starting a sync: the variables that are staged for it, the message that tells the other clients,
// and the record and the action that this message becomes when it arrives.
#pragma once

#include "core/sync_registry.h"
#include "core/wire/values.h"

namespace tolvane {

enum class SyncKind {
    once,     ///< The others make an instance, and nothing is remembered.
    extended, ///< Its variables stay shared, and it can be destroyed everywhere.
    full,     ///< Its movement is shared as well.
};

/// The arguments of the action for a received sync.
enum class SyncArgument {
    syncID,
    object_index,
    x,
    y,
    direction,
    speed,
    variable_count,
    first_variable
};

inline constexpr int most_sync_variables = 13;

struct StagedVariable {
    std::string name;
    Value value = 0;
    double precision = wire::default_precision;
};

struct SyncStaging {
    std::vector<StagedVariable> variables; ///< The next sync sends them, and empties this.
};

/// The instance that a sync is about.
struct SyncSubject {
    /// Each kind has two message ids. They mean the same to a client, but not to every service.
    bool second_id = false;
    InstanceId instance = InstanceId::none;
    ObjectId object = ObjectId::none;
    wire::FullMovement movement;
};

/// Stages a variable for the next sync. A fourteenth is reported and left out.
void shs_instance_sync_var_add(Client& client, const Argument& name, const Argument& value,
                               double precision = wire::default_precision);

/// Stages a variable in a slot from 0 to 12, so that at least `slot` + 1 are staged.
void XServer_instance_sync_set_variable_real(Client& client, int slot, std::string_view name,
                                             double value, double precision);
void XServer_instance_sync_set_variable_string(Client& client, int slot, std::string_view name,
                                               std::string_view value, double precision);

/// Sends a sync that leaves no record.
void XServer_instance_sync_once(Client& client, const SyncSubject& subject);

/// These two send the sync and register its record. With every id of the window in use they send
/// nothing, and give none.
SyncId XServer_instance_sync_ext(Client& client, const SyncSubject& subject, double room);
SyncId XServer_instance_sync_full(Client& client, const SyncSubject& subject, double room);

/// Frames the message, with the staged variables. If the own variable "room" is not `room`, the
/// service is told that first.
void XServer_instance_sendsync(Client& client, SyncKind kind, const SyncSubject& subject, SyncId id,
                               double room);

/// The handler of all six sync messages.
void XServer_readinstance(Client& client, wire::Message& in);

} // namespace tolvane
