// The chat box, through which the game tells the player everything. It lives on across rooms.
#pragma once

#include "engine/geometry.h"
#include "game/colors.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

struct Game;

/// Where the box lies on the GUI layer. It hides the world behind it.
inline constexpr Rect chat_box_area = Rect::sized(0, 0, 900, 168);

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

/// A line as its receivers will be shown it: the name, without ": ", and the text.
struct ChatShown {
    std::string name;
    std::string text;
};

/// By how many characters the text is too long to be drawn whole in a line of the box; 0 if it
/// fits. The name is cut before the text is.
std::size_t chat_excess(Game& game, const ChatShown& shown);

/// Asks with a text prompt that takes no more than fits in a line of the box in the form that
/// `shown` gives it. An offered text that is already too long is offered until it is shortened
/// enough, with a line that says by how much. Nothing when the player cancels.
std::optional<std::string>
chat_line_prompt(Game& game, std::string_view caption, std::string_view offered,
                 const std::function<ChatShown(std::string_view)>& shown);

void chat_box_define(Game& game);

} // namespace tolvane
