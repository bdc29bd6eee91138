// One run of Tolvane, from start-up to a restart or the end of the program.
#pragma once

#include "core/client.h"
#include "engine/engine.h"
#include "game/avatar/looks.h"
#include "game/avatar/other_players.h"
#include "game/chat/chat_box.h"
#include "game/ids.h"
#include "game/settings.h"
#include "game/world/visits.h"
#include "windows/windows.h"

namespace tolvane {

inline constexpr std::string_view unknown_ip = "0.0.0.0";

/// What every screen knows about the player. None of it outlives a restart.
struct Globals {
    std::string username; ///< The display name; empty until login.
    std::string world;    ///< The world entered last, in lower case. Leaving does not clear it.
    std::string country = "US";
    std::string ip{unknown_ip};
    Color color = white; ///< Of the own name, in the chat and over the avatar.
    bool access = false; ///< The player may modify the current world.
    bool undercover = false;
    bool invisible = false;
    RoomId new_room = rm_login; ///< Where the loading screen goes next.
};

struct Game {
    /// Defines every picture, object, room and script. `engine_start` sets it going.
    Game(Host host, EngineOptions options, GameSettings chosen);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameSettings settings;
    Engine engine;
    Client client;
    Windows windows{client};

    Globals globals;
    ChatBox chat;
    Visits visits;
    Takes takes;
    NamePlates plates;
};

/// An object's event, handled by a function of the game.
inline Handler game_event(Game& game, void (*handle)(Game& game, Instance& self)) {
    return [&game, handle](Instance& self) { handle(game, self); };
}

} // namespace tolvane
