// The chat box, through which the game tells the player everything. It lives on across rooms.
#pragma once

#include "game/colors.h"

#include <array>
#include <string>
#include <string_view>

namespace tolvane {

struct Game;

struct ChatLine {
    std::string name; ///< The sender's name and ": ", or empty.
    Color name_color = red;
    std::string text; ///< The whole line, beginning with `name`.
    Color text_color = white;
};

struct ChatBox {
    std::array<ChatLine, 8> lines; ///< Newest first.
};

/// Shows a line to this player only, pushing the oldest one out.
void chat_write(Game& game, std::string_view name, Color name_color, std::string_view text,
                Color text_color);

/// Writes a system line: one without a name.
void chat_notice(Game& game, std::string_view text, Color color);

void chat_box_define(Game& game);

} // namespace tolvane
