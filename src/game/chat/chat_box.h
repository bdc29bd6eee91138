// The chat box, through which the game tells the player everything. It lives on across rooms.
#pragma once

#include "game/colors.h"

#include <array>
#include <string>
#include <string_view>

namespace tolvane {

struct Game;

struct ChatBoxLine {
    std::string name; ///< The sender's name and ": ", or empty.
    Color name_color = red;
    std::string text; ///< The whole line, beginning with `name`.
    Color text_color = white;

    // The two parts made ready to draw, so that a frame allocates nothing.
    std::string drawn_name;
    std::string drawn_message;
};

struct ChatBox {
    std::array<ChatBoxLine, 8> lines; ///< Newest first.
};

/// Shows a line to this player only, pushing the oldest one out.
void chat_write(Game& game, std::string_view name, Color name_color, std::string_view text,
                Color text_color);

/// Writes a system line: one without a name.
void chat_notice(Game& game, std::string_view text, Color color);

void chat_box_define(Game& game);

} // namespace tolvane
