// One frame of the client: the hooks of the server object's step, draw and game-end events.
#pragma once

#include "core/wire/motion.h"
#include "engine/geometry.h"

namespace tolvane {

struct Client;
struct Instance;

struct Driver {
    double room = 0; ///< The current room, as this frame's step worked it out.
    Point self_last; ///< Where the player object stood a frame ago.
};

/// The client's variables on an instance of the player object or the other-player object.
struct PlayerTag {
    std::int64_t player_id = 0;
};

/// Steps the windows. Once `shs_settings` has run, it goes on to share the own player's state, run
/// the network step, hand every queued action to the game and place the other players. Every
/// callback that answers the service runs in here.
void shs_step(Client& client);

/// Draws the chat overlay and the open windows, then resets the pen.
void shs_draw(Client& client);

/// Destroys the other players' instances and logs out. The connection stays open.
void shs_logout(Client& client);

/// Destroys every instance of the other-player object, without calling the logout script.
void destroy_other_player_instances(Client& client);

/// The result of the room-id script if there is one, else the number of the engine's room.
double current_room(Client& client);

/// The motion to tell the others of: the instance's own or, under the speed polyfill, that of its
/// move since it stood at `last`. Moves `last` up to it.
wire::Motion reported_motion(const Client& client, const Instance& instance, Point& last);

} // namespace tolvane
