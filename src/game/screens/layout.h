// What stands where on every screen but the world.
#pragma once

namespace tolvane {

struct Engine;
struct Game;

/// Defines the rooms, and the pictures that only decorate them.
void layout_define(Game& game);

/// Shows the title at once, between frames: the loading screen without its bar.
void splash_show(Engine& engine);

} // namespace tolvane
