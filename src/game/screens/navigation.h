// The ways out of a menu screen: the tabs, and the links to the game's pages on the web.
#pragma once

namespace tolvane {

struct Game;

void navigation_define(Game& game);

} // namespace tolvane
