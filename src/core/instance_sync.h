// Sharing the game's own instances with the other clients: syncing one, making one for a received
// sync, and in simple mode moving them every frame.
#pragma once

#include "core/actions.h"
#include "core/sync_registry.h"

#include <optional>
#include <span>
#include <vector>

namespace tolvane {

// The kinds of `shs_instance_sync`. Adding `is_second_id` chooses the kind's other message id.
inline constexpr int is_onetime = 1;
inline constexpr int is_extended = 3;
inline constexpr int is_full = 7;
inline constexpr int is_second_id = 8;

/// Runs on an instance when its sync is complete, on the owner's client and on every other.
inline constexpr int user_event_synced = 12;

/// The client's variables on a synced instance.
struct SyncedFields {
    SyncId syncID = SyncId::none;
    PlayerId owner = 0;          ///< At the time of the sync; a hand-over does not change it.
    NameMap<Value> variable_map; ///< What was sent with the sync, while `user_event_synced` runs.
    Point iself_last;            ///< Where it stood when its movement was last reported.
};

struct InstanceSync {
    /// False while an instance is made for a received sync, whose create event must not sync it
    /// back.
    bool can_sync = true;
    /// What `shs_instance_sync_creatable` named; nothing until it is called.
    std::optional<std::vector<ObjectId>> creatable;
};

/// Names the only objects of which a received sync makes an instance here; a sync of any other
/// object number, one that names no object included, is dropped with a debug line, and an extended
/// or full one leaves no record. The server object and the kinds below it are never made, named or
/// not; until this is called, every other object is. An empty list lets peers make nothing.
void shs_instance_sync_creatable(Client& client, std::span<const ObjectId> objects);

/// Makes every other client create an instance like this one, given by its `InstanceId`. The staged
/// variables travel with it, and then the built-in variables that are named here.
void shs_instance_sync(Client& client, const Argument& instance, const Argument& kind,
                       std::initializer_list<Argument> variable_names = {});

/// Whether the running event belongs to an instance that is being made for a received sync.
bool shs_instance_created_by_sync(const Client& client);

/// Reports the movement of the own fully synced instances, places those of the others, and ends the
/// sync of every instance that is gone.
void place_synced_instances(Client& client);

/// The handler of all three kinds of received sync.
void handle_sync(Client& client, const Action& action);
void handle_sync_destroyed(Client& client, const Action& action);

} // namespace tolvane
