// One run of Tolvane, from start-up to a restart or the end of the program.
#pragma once

#include "core/client.h"
#include "engine/engine.h"
#include "game/avatar/looks.h"
#include "game/avatar/other_players.h"
#include "game/chat/chat_box.h"
#include "game/ids.h"
#include "game/moderation/buttons.h"
#include "game/profile.h"
#include "game/screens/loading.h"
#include "game/settings.h"
#include "game/world/visits.h"
#include "windows/windows.h"

namespace tolvane {

struct Game {
    /// Defines every picture, object, room and script. `engine_start` sets it going.
    Game(Host host, EngineOptions options, GameSettings chosen);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameSettings settings;
    Engine engine;
    Client client;
    Windows windows{client};

    PlayerIdentity identity;
    Loading loading;
    ModeratorSwitches moderation;
    ChatBox chat;
    Visits visits;
    Takes takes;
    NamePlates plates;
    /// The player's own avatar, the one `avatar_spawn` made last. It goes with the world room.
    InstanceId avatar = InstanceId::none;
};

/// An object's event, handled by a function of the game.
inline Handler game_event(Game& game, void (*handle)(Game& game, Instance& self)) {
    return [&game, handle](Instance& self) { handle(game, self); };
}

} // namespace tolvane
