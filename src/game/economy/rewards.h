// The board that gives away a random item every hour, and two to a VIP.
#pragma once

namespace tolvane {

struct Game;

void rewards_define(Game& game);

} // namespace tolvane
