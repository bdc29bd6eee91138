// The slash commands.
#pragma once

#include <string_view>

namespace tolvane {

struct Game;

/// Runs the first command that `entry` begins with and the player has the right to. To a player
/// without that right, a command looks like one that does not exist.
void chat_command(Game& game, std::string_view entry);

} // namespace tolvane
