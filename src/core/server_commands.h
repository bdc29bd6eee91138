// The service's commands to change the room and to play or stop sounds. One that names a room or a
// sound that does not exist does nothing.
#pragma once

#include "core/actions.h"
#include "core/wire/frames.h"

namespace tolvane {

void receive_sound_command(Client& client, wire::Message& in);
void receive_sound_stop(Client& client, wire::Message& in);
void receive_sound_stop_all(Client& client, wire::Message& in);
void receive_room_go_to(Client& client, wire::Message& in);
void receive_room_next(Client& client, wire::Message& in);
void receive_room_previous(Client& client, wire::Message& in);
void receive_room_restart(Client& client, wire::Message& in);

/// The handler of the five actions about sounds.
void handle_sound_command(Client& client, const Action& action);
/// The handler of the four actions about rooms.
void handle_room_command(Client& client, const Action& action);

} // namespace tolvane
