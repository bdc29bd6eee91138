// Starting the client. It is hosted by one persistent object of the game, the server object, whose
// events call its hooks: create `shs_init`, game start `shs_settings`, step `shs_step`, network
// `shs_network`, draw `shs_draw` and game end `shs_logout`.
#pragma once

#include "core/argument.h"

namespace tolvane {

struct Client;

struct Setup {
    bool set = false; ///< `shs_settings` has run.
    bool show_errors = true;
    bool debugging = false;
    /// The client itself shares the player object's state and places the other players.
    bool simple_mode = true;
    double version_num = 0; ///< The game's version.
    ObjectId obj{-1};       ///< The server object.
    ObjectId obj_player = ObjectId::none;
    ObjectId obj_other_player = ObjectId::none;
};

/// Readies a new client and its windows. A server object that is not persistent is a fatal error.
void shs_init(Client& client, ObjectId server_object);

/// Connects, reports the game's version and fixes the objects that stand for the players. If either
/// object number is negative there are no such objects.
void shs_settings(Client& client, const Argument& simple_mode, const Argument& game_version,
                  ObjectId player_object, ObjectId other_player_object);

/// Reports the game's version to the service, which answers whether there is an update.
void shs_setversion(Client& client, double game_version);

/// The version of the client itself.
double shs_version();

/// Whether the program was started with "-update" as its first argument.
bool shs_update_has_updated(const Client& client);

/// Silences `XServer_error` and the service's error texts for the rest of the run.
void shs_debug_hide_errors(Client& client);

/// Turns the client's own debug lines on for the rest of the run.
void shs_debug_enable(Client& client);

} // namespace tolvane
