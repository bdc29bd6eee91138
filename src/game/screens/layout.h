// What stands where on every screen but the world.
#pragma once

namespace tolvane {

struct Game;

/// Defines the rooms, and the pictures that only decorate them.
void layout_define(Game& game);

} // namespace tolvane
