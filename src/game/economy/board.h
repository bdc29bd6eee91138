// The look that the quest board and the reward board share.
#pragma once

#include "engine/instances.h"

namespace tolvane {

/// Draws a board as a control, with its texts.
void draw_board(Engine& engine, const Instance& board, std::string_view title,
                std::string_view description);

} // namespace tolvane
