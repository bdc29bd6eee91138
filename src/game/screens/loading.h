// The loading screen, which also keeps out banned players and outdated clients.
#pragma once

#include "engine/resources.h"
#include "game/ids.h"

namespace tolvane {

struct Game;

/// What the game keeps for the loading screen, whose own state (`LoadingScreen`) lives and ends
/// with its instance.
struct Loading {
    RoomId next_room = rm_login; ///< Where the loading screen goes next.
};

/// Goes to `room` by way of the loading screen, at the end of this frame.
void room_change(Game& game, RoomId room);

void loading_define(Game& game);

} // namespace tolvane
