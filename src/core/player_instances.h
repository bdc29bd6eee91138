// The instances of the game's other-player object: one for each other player, made and destroyed
// as they come and go, and in simple mode placed every frame.
#pragma once

#include "core/actions.h"
#include "core/players.h"
#include "engine/geometry.h"

namespace tolvane {

/// The client's variables on such an instance, beside its `PlayerTag`. What placing reads every
/// frame fills the first line of memory.
struct alignas(64) OtherPlayerFields {
    std::string name;
    double room_id = 0;
    /// The record of the player that the instance shows, while the players are as they were when
    /// it was found: placing every instance every frame need not search for every player.
    PlayerRecord* record = nullptr;
    std::uint64_t record_generation = 0;
    bool hidden = false; ///< At the last placing.

    std::string last_chat_message;
    std::int64_t last_chat_time = 0; ///< Milliseconds of the engine's clock.
    Color last_chat_color = black;
};

/// Gives each instance its player's position and looks, or hides it while that player is in
/// another room.
void place_other_players(Client& client);

/// These two also handle the silent forms of their actions.
void handle_player_joined(Client& client, const Action& action);
void handle_player_left(Client& client, const Action& action);

} // namespace tolvane
