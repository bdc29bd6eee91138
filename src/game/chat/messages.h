// Chat that travels: lines for the world, announcements and private messages. The sender sees
// them only when the service delivers them back.
#pragma once

#include "engine/geometry.h"
#include "game/chat/chat_box.h"

#include <string_view>

namespace tolvane {

struct Game;

/// The commands that send what follows them to others.
inline constexpr std::string_view message_command = "/msg ";
inline constexpr std::string_view announce_command = "/announce ";

/// Sends a line to everyone in the current world. It is never taken for a command: see
/// `chat_submit`.
void chat_send(Game& game, std::string_view name, Color name_color, std::string_view text,
               Color text_color);

/// What others will be shown of what the player typed; nothing of a command that sends no text.
ChatShown chat_entry_shown(Game& game, std::string_view entry);

/// Acts on what the player typed: runs it as a command if it begins with "/", or else says it.
void chat_submit(Game& game, std::string_view entry);

/// Sends a line to every player of the game.
void chat_send_announcement(Game& game, std::string_view text);

/// Sends `entry`, which is the addressee's name, a blank and the message.
void private_message_send(Game& game, std::string_view entry);

/// Every player gets every private message; this shows and acknowledges those meant for this one.
void private_message_receive(Game& game, std::int64_t sender, std::string_view from,
                             std::string_view to, std::string_view world, std::string_view text);

} // namespace tolvane
