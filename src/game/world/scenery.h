// What surrounds the blocks: the sky, and the bedrock that shuts a world in.
#pragma once

namespace tolvane {

struct Game;

/// Defines `obj_background`, which draws both and raises the unbreakable walls.
void scenery_define(Game& game);

} // namespace tolvane
