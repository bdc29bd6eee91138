// Instance sync within a session. The service remembers the extended and full syncs, so that it
// can show them to a player who comes later. They last as long as their owner stays, or until their
// owner destroys them.
#pragma once

#include "core/wire/sync_message.h"
#include "service/peer.h"

#include <set>

namespace tolvane::service {

using SyncId = std::uint16_t;

/// The window of a player for whom the session has none left. Its ids are never accepted.
inline constexpr int no_sync_window = 0;

struct SyncedInstance {
    PlayerId owner = 0;
    wire::ToClient kind{}; ///< The id of the message that creates it.
    wire::SyncHead head;
    std::vector<std::pair<std::string, Value>> first_variables; ///< As they came with the sync.
    ValueTable changed_variables;
    /// Members who have destroyed their copy of an extended sync that they do not own. They are
    /// sent nothing more of it until they join the session again, or ask to join the one they are
    /// in.
    std::set<PlayerId> dropped_by;
};

struct SyncedInstances {
    std::map<SyncId, SyncedInstance> instances;
    std::size_t size = 0; ///< Of all their variables.
};

/// Shows a new member the session's instances, then gives it a window of sync ids of its own.
void join_syncs(Session& session, Player& player);

/// Shows a member who asks to join the session that it is in the instances that it has dropped.
void rejoin_syncs(Session& session, const Player& player);

/// Takes the session's instances away from a member who is about to move to another.
void withdraw_syncs(const Session& session, Player& player);

/// For a player who is no longer a member: ends its instances, and passes its window on.
void leave_syncs(Session& session, const Player& player);

/// A sync that is refused is answered with its destruction.
void receive_sync(Hub& hub, Player& player, wire::Message& in);

/// Ends an instance for everyone, but for an extended sync that the sender does not own: a client
/// destroys its copy of that when its player changes room, which ends it for that member alone.
void receive_sync_destroy(Hub& hub, Player& player, wire::Message& in);
// Any member who holds an instance may change it.
void receive_instance_variable(Hub& hub, Player& player, wire::Message& in);
void receive_instance_movement(Hub& hub, Player& player, wire::Message& in);

/// Its owner gives an instance to the other member who has been there longest and still holds it.
/// If there is none, or the sender is not the owner, the answer names the owner that it has.
void receive_instance_handover(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
