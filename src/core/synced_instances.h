// Living with an instance once it is synced: its shared variables, its movement, its owner and its
// end. Any client may set its variables, not only the owner.
#pragma once

#include "core/sync_registry.h"

namespace tolvane {

/// The number or text of a variable; the empty text if it has none, and 0 for an instance that is
/// not synced. "x", "y", "speed" and "direction" are the shown motion.
Value shs_instance_get(const Client& client, SyncRef instance, std::string_view name);
/// 0 unless it is a number.
double shs_instance_get_real(const Client& client, SyncRef instance, std::string_view name);
/// Empty unless it is a text.
std::string shs_instance_get_string(const Client& client, SyncRef instance, std::string_view name);
/// Whether it is a number; also true for an instance that is not synced.
bool shs_instance_isreal(const Client& client, SyncRef instance, std::string_view name);

/// Sets a variable, which is sent if it is new or different. "x", "y", "speed" and "direction" take
/// only numbers, and travel as the instance's movement. False when nothing could be set.
bool shs_instance_set(Client& client, SyncRef instance, std::string_view name,
                      const Argument& value);
bool shs_instance_set_real(Client& client, SyncRef instance, std::string_view name, double value);
bool shs_instance_set_string(Client& client, SyncRef instance, std::string_view name,
                             std::string_view value);

/// Sets the four values of the instance's movement.
void XServer_instance4d(Client& client, SyncRef instance, const wire::FullMovement& movement);

/// 0 for an instance that is not synced.
PlayerId shs_instance_get_owner(const Client& client, SyncRef instance);
/// Also true for an instance that is not synced.
bool shs_instance_is_owner(const Client& client, SyncRef instance);

/// Asks the service to give the instance a new owner. It has one when the service has answered.
void shs_instance_handover(Client& client, SyncRef instance);
/// The same for every synced instance.
void shs_instance_handover_all(Client& client);

/// Ends the sync. The other clients destroy their instances; this one keeps its own.
void shs_instance_sync_destroy(Client& client, SyncRef instance);

/// Smooths the instances that others move, and frames what has changed of each.
void send_instance_changes(Client& client);

/// Frames the movement of one instance.
void XServer_send_instance4d(Client& client, std::uint16_t wire_id,
                             const wire::FullMovement& movement);

void receive_instance_variable(Client& client, wire::Message& in);
void receive_instance_movement(Client& client, wire::Message& in);
void receive_instance_owner(Client& client, wire::Message& in);
void receive_sync_destroy(Client& client, wire::Message& in);

} // namespace tolvane
