// The records of the synced instances, the own and the others', and the ids that name them.
#pragma once

#include "core/mover.h"
#include "core/roster.h"
#include "core/wire/frames.h"
#include "engine/instances.h"

#include <variant>

namespace tolvane {

/// The key of a record: its id on the wire, plus 1,000,000.
enum class SyncId : int { none = -1 };

inline constexpr int sync_id_offset = 1'000'000;

constexpr SyncId sync_id_of(std::uint16_t wire_id) {
    return SyncId{wire_id + sync_id_offset};
}
constexpr std::uint16_t wire_id_of(SyncId id) {
    return static_cast<std::uint16_t>(number_of(id) - sync_id_offset);
}

/// A synced instance, named by either of its ids.
using SyncRef = std::variant<InstanceId, SyncId>;

/// The instance id of a received record for which no instance has been made.
inline constexpr InstanceId unlinked{0};

/// Its room is the variable "room". Its shown motion is kept up only while another client owns it.
struct InstanceRecord : Mover {
    SyncId syncID = SyncId::none;
    InstanceId instance_id = unlinked;
    bool full_sync = false; ///< Its movement is shared too.
    PlayerId owner = 0;

    wire::FullMovement reported; ///< As last set on this client.
    bool has_moved = false;      ///< `reported` has changed since it was last sent.

    std::vector<std::string> variable_names;
    std::vector<std::string> variable_changed; ///< Once for each change that is still to be sent.
    NameMap<double> precisions;                ///< A name that is not here has the default one.
};

/// The thousand ids that the service has set aside for this client.
struct SyncWindow {
    int start = 0;
    int end = 0;
    int position = 0; ///< Of the id that was handed out last.
};

struct SyncRegistry {
    Roster<SyncId, InstanceRecord> records;
    std::unordered_map<InstanceId, SyncId> instance_map; ///< Of the linked records.
    SyncWindow window;
};

/// A record at rest on `movement`, for the caller to register.
InstanceRecord XServer_new_instance(SyncId id, InstanceId instance,
                                    const wire::FullMovement& movement, bool full, PlayerId owner,
                                    double room);

/// Lists the record, and links it if it has an instance. An id that is taken keeps its record.
void register_instance(Client& client, InstanceRecord record);

/// The record, or null.
InstanceRecord* XServer_instance_find(const Client& client, SyncRef instance);

/// Links the record to that instance, and returns it; `unlinked` when there is no such record.
InstanceId XServer_linksync(Client& client, InstanceId instance, SyncId id);

/// Unlinks the record from its instance, and returns that; `unlinked` when it had none.
InstanceId unlink_instance(Client& client, SyncId id);

/// The next wire id of the window that is not in use; nothing when all of them are.
std::optional<std::uint16_t> XServer_gainSyncID(Client& client);

/// Removes the record without telling anyone. False when there is none.
bool shs_instance_sync_destroy_silent(Client& client, SyncId id);

/// Removes every record without telling anyone.
void XServer_clear_instances(Client& client);

// These count from 0, in the order of registering. Outside their lists they give `unlinked`, false,
// 0 or the empty text.

int XServer_instanceN(const Client& client);
InstanceId XServer_instanceID(const Client& client, int n);
bool XServer_instance_isfull(const Client& client, int n);
int XServer_instance_varN(const Client& client, SyncId id);
std::string XServer_instance_get_varname(const Client& client, SyncId id, int n);

void receive_sync_window(Client& client, wire::Message& in);

} // namespace tolvane
