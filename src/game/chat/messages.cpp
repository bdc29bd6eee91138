/*
 * Turns what the player typed into peer messages, for the current world or for everyone, and
 * handles private messages that come in. `chat_submit` parts commands from plain lines, and the
 * command table calls back into this code for "/msg " and "/announce ". `chat_entry_shown`
 * foretells the result for the length check of the prompt, so it must split and label entries just
 * as the sending and receiving functions do.
 */
#include "game/chat/messages.h"

#include "game/chat/commands.h"
#include "game/game.h"
#include "game/peer_messages.h"
#include "utf8/utf8.h"

namespace tolvane {
namespace {

/// Such as ">>Message from Ada (in START)".
std::string origin(std::string_view kind, std::string_view sender, std::string_view world) {
    return ">>" + std::string(kind) + " from " + std::string(sender) + " (in " + upper_case(world) +
           ")";
}

} // namespace

void chat_send(Game& game, std::string_view name, Color name_color, std::string_view text,
               Color text_color) {
    peer_send(game, PeerMessage::chat_line, to_world, {name, name_color, text, text_color});
}

ChatShown chat_entry_shown(Game& game, std::string_view entry) {
    const std::string& username = game.identity.username;
    const std::string& world = game.visits.world;
    if (entry.starts_with(message_command)) {
        const std::string_view message = entry.substr(message_command.size());
        // In "/msg Ada hi there" the blank is at 3 and "hi there" is shown. Without a blank the
        // whole rest counts as the message, as in `private_message_send`.
        const std::size_t blank = message.find(' ');
        return {origin("Message", username, world),
                std::string(blank == std::string_view::npos ? message : message.substr(blank + 1))};
    }
    if (entry.starts_with(announce_command)) {
        return {origin("Announcement", username, world),
                std::string(entry.substr(announce_command.size()))};
    }
    // Must come after the two commands above, which also begin with "/". The empty result has no
    // characters to be too long, so other commands pass the length check.
    if (entry.starts_with('/')) {
        return {};
    }
    return {username, std::string(entry)};
}

void chat_submit(Game& game, std::string_view entry) {
    if (entry.starts_with('/')) {
        chat_command(game, entry);
    } else if (!entry.empty()) {
        chat_send(game, game.identity.username, game.identity.color, entry, cyan);
    }
}

void chat_send_announcement(Game& game, std::string_view text) {
    const std::string name = origin("Announcement", game.identity.username, game.visits.world);
    peer_send(game, PeerMessage::chat_line, to_everyone, {name, red, text, green});
}

void private_message_send(Game& game, std::string_view entry) {
    std::string_view addressee;
    // Only the first blank parts name from message, so a name with a blank in it cannot be
    // addressed. Without one, the addressee stays empty.
    if (const std::size_t blank = entry.find(' '); blank != std::string_view::npos) {
        addressee = entry.substr(0, blank);
        entry.remove_prefix(blank + 1);
    }
    peer_send(game, PeerMessage::private_message, to_everyone,
              {game.identity.username, addressee, game.visits.world, entry});
}

void private_message_receive(Game& game, std::int64_t sender, std::string_view from,
                             std::string_view to, std::string_view world, std::string_view text) {
    const std::string& username = game.identity.username;
    // Names are compared without regard to case, so "/msg ada hi" reaches Ada. The acknowledgement
    // goes to `sender` alone.
    if (lower_case(to) == lower_case(username)) {
        peer_send(game, PeerMessage::reply, sender, {username + " has received your message."});
        chat_write(game, origin("Message", from, world), red, text, green);
    }
}

} // namespace tolvane
