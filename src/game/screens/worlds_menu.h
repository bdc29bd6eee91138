// The worlds menu, where the player names a world to enter and reads the news.
#pragma once

namespace tolvane {

struct Game;

void worlds_menu_define(Game& game);

} // namespace tolvane
