// The server object, which hosts the multiplayer client for the whole run and starts the game.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

struct Game;

/// The service can demand a newer one: see `system_key::version`.
inline constexpr int client_version = 27;

/// The section of the game INI that belongs to no world.
inline constexpr std::string_view system_section = "system";

namespace system_key {
inline constexpr std::string_view message = "message"; ///< Shown when the worlds menu opens.
inline constexpr std::string_view news = "news";
inline constexpr std::string_view version = "version"; ///< The lowest client version let in.
} // namespace system_key

/// What the system section holds under `key`, as text.
std::string system_text(Game& game, std::string_view key);

/// Says goodbye in 400 frames and restarts the game in 450, whatever the screen.
void maintenance_countdown_start(Game& game);

/// Tells the player and restarts the game.
void connection_lost(Game& game);

void server_define(Game& game);

} // namespace tolvane
