// Which world the service has this player in. It lags behind the screen by a round trip, and a
// peer message names no world, so this is the only way to tell where a message belongs.
#pragma once

#include "game/world/ledger.h"

#include <deque>

namespace tolvane {

struct Game;

/// A stay in one session.
struct Visit {
    std::optional<std::string> world; ///< Nothing for the session of the menus.
    Ledger ledger;
    /// Rows that a peer sent for this client alone while the world was loading.
    std::array<std::optional<RowCode>, world_rows> early_rows;
    std::int64_t requested_at = 0; ///< By the engine's millisecond clock.
};

/// What is left of a visit for a moment after it has ended: the player's own last edits, which a
/// row that was on its way may still wipe out.
struct Parting {
    Visit visit;
    std::int64_t left_at = 0; ///< By the engine's millisecond clock.
    bool access = false;      ///< What the player had in that world.
};

struct Visits {
    std::string world;   ///< The world entered last, in lower case. Leaving does not clear it.
    bool access = false; ///< The player may modify the current world.
    std::deque<Parting> partings; ///< Oldest first.
    Visit current;                ///< The session the service reported last.
    std::deque<Visit> requested;  ///< Asked for since, oldest first; each gets one report.
};

/// Notes that a session has just been asked for: that of `world`, or the menus'.
void visit_request(Game& game, std::optional<std::string> world);

/// The visit whose world is on the screen. Null on other screens, and from the moment the player
/// leaves, though the room lasts until the end of that frame.
Visit* visit_shown(Game& game);

/// The visit to which arriving messages belong, if it is in a world that the player has not left.
Visit* visit_ongoing(Game& game);

/// Whether a player with or without `access` to the visit's world may write its rows. Anyone may
/// while it is not locked; a client without access that wrote a locked world's rows would undo
/// what the owner did.
bool may_store_rows(Game& game, const Visit& visit, bool access);

/// Once a frame, on any screen: has a last look at the edits made in a world that was just left.
void visits_step(Game& game);

/// As the game ends: makes the repairs that were waiting for their time.
void visits_end(Game& game);

/// Defines `scr_session_changed`.
void visits_define(Game& game);

} // namespace tolvane
