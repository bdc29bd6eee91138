// The banner under the menus, and the full-screen advertisement that pays gems.
#pragma once

namespace tolvane {

struct Game;

void advertising_define(Game& game);

} // namespace tolvane
