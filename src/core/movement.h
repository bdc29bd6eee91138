// The players' positions and motions: sending the own, and receiving the others'.
#pragma once

#include "core/wire/compact_movement.h"
#include "core/wire/frames.h"

#include <string_view>

namespace tolvane {

struct Client;

/// Logout keeps all of it.
struct OwnMovement {
    wire::FullMovement now;
    wire::Position previous; ///< Each coordinate as it was before it was last set.
    /// What has changed since the last send.
    wire::MovementChanges changed{true, true, true, true};
    int max_skip = 3;
    int current_skip = 0; ///< How many more frames of predictable motion may go unsent.
};

/// Sets the own "x", "y", "speed" or "direction". False for any other name.
bool set_own_movement(Client& client, std::string_view name, double value);

/// For how many frames in a row a motion that the others can predict goes unsent.
void shs_optimize_set_max_skip(Client& client, int frames);

/// Frames what has changed of the own movement, unless it may be skipped.
void send_own_movement(Client& client);

/// The handler of every message from `movement_first` to `movement_last`.
void receive_compact_movement(Client& client, wire::Message& in);
void receive_full_movement(Client& client, wire::Message& in);

} // namespace tolvane
