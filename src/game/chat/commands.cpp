/*
 * Matches what the player typed against a table of commands and runs the first entry that both
 * matches and is allowed. `chat_submit` passes in entries that begin with "/". Some commands
 * change only this game's own state and confirm it with a notice, while others send a peer message
 * and leave the effect to whoever receives it. The order of the table matters, because most
 * commands match by their beginning alone.
 */
#include "game/chat/commands.h"

#include "game/avatar/avatar.h"
#include "game/captions.h"
#include "game/chat/messages.h"
#include "game/game.h"
#include "game/moderation/standing.h"
#include "game/peer_messages.h"
#include "game/profile.h"
#include "game/world/world.h"

namespace tolvane {
namespace {

// These are not ranks to be compared: `has_right` tests each by its own condition, so a moderator
// without VIP status does not pass `vip`.
enum class Right { everyone, logged_in, vip, access_or_admin, admin };

struct Command {
    std::string_view text;
    Right right;
    /// Gets what follows `text`, as it was typed.
    void (*run)(Game& game, std::string_view argument);
    // Without this, anything may follow: "/helpme" runs "/help" with the argument "me".
    bool whole_entry = false; ///< Nothing may follow `text`.
};

// Without an avatar there is nothing to switch, and the player gets no notice.
void toggle_noclip(Game& game, std::string_view) {
    if (Instance* avatar = avatar_find(game)) {
        bool& noclip = avatar->fields<Avatar>().noclip;
        noclip = !noclip;
        chat_notice(game, noclip ? "Noclip mode enabled!" : "Noclip mode disabled!", cyan);
    }
}

void toggle_invisibility(Game& game, std::string_view) {
    bool& invisible = game.moderation.invisible;
    invisible = !invisible;
    chat_notice(game, invisible ? "Invisibility mode enabled!" : "Invisibility mode disabled!",
                cyan);
}

// Sets the same flag that `has_right` reads for `access_or_admin`, and tells no other player.
void take_access(Game& game, std::string_view) {
    game.visits.access = true;
    chat_notice(game,
                "You received access to modify this world, "
                "it will disappear once you reenter the world",
                green);
}

void show_vip_time(Game& game, std::string_view) {
    // The profile holds the time at which the status ends, on the clock of `shs_time`, so the
    // difference is what remains.
    const double seconds = profile_number(game, profile::vip) - shs_time(game.client);
    chat_notice(game, "You have " + whole_number_text(seconds) + " seconds of VIP status left!",
                cyan);
}

void give_vip(Game& game, std::string_view argument) {
    // An argument that is no number counts as 0 seconds, and the message is still sent.
    const double seconds = parse_number(argument).value_or(0);
    chat_notice(game,
                "You gave " + whole_number_text(seconds) +
                    " seconds of VIP status to all players in this world!",
                cyan);
    peer_send(game, PeerMessage::give_vip, to_world, {seconds});
}

// Sends this avatar's own position along with the two names, so nothing can be sent while there is
// no avatar.
void pull(Game& game, std::string_view name) {
    if (const Instance* avatar = avatar_find(game)) {
        peer_send(game, PeerMessage::pull, to_world,
                  {game.identity.username, name, avatar->x, avatar->y});
    }
}

void kick(Game& game, std::string_view name) {
    peer_send(game, PeerMessage::kick, to_world, {game.identity.username, name});
}

void view(Game& game, std::string_view name) {
    peer_send(game, PeerMessage::player_info, to_everyone, {name});
}

void summon(Game& game, std::string_view name) {
    peer_send(game, PeerMessage::summon, to_everyone,
              {game.identity.username, name, game.visits.world});
}

void help(Game& game, std::string_view) {
    chat_notice(game, "Commands that you can use are /help, /announce, /pull, /kick and /hold!",
                cyan);
}

// "/noclip" must stand before "/no", which it begins with. An entry such as "/noclip now" fails
// the whole match and goes on to "/no". Where the text ends in a blank, the argument starts right
// after it: "/pull Ada" passes "Ada", but "/givevip 60" passes " 60".
constexpr Command commands[] = {
    {"/noclip", Right::admin, toggle_noclip, true},
    {"/inv", Right::admin, toggle_invisibility},
    {"/access", Right::admin, take_access},
    {"/vip", Right::vip, show_vip_time},
    {message_command, Right::everyone, private_message_send},
    {"/givevip", Right::admin, give_vip},
    {"/enter ", Right::logged_in, world_enter},
    {"/pull ", Right::access_or_admin, pull},
    {"/kick ", Right::access_or_admin, kick},
    {"/view ", Right::admin, view},
    {"/summon ", Right::admin, summon},
    {announce_command, Right::everyone, chat_send_announcement},
    {"/help", Right::everyone, help},
    {"/yes", Right::everyone, [](Game& game, auto) { avatar_express(game, Expression::yes); }},
    {"/no", Right::everyone, [](Game& game, auto) { avatar_express(game, Expression::no); }},
    {"/hold", Right::everyone, [](Game& game, auto) { hold(game); }},
};

bool matches(const Command& command, std::string_view entry) {
    return command.whole_entry ? entry == command.text : entry.starts_with(command.text);
}

bool has_right(Game& game, Right right) {
    switch (right) {
    case Right::everyone: return true;
    case Right::logged_in: return shs_info_isloggedin(game.client);
    case Right::vip: return profile_has(game, profile::vip);
    case Right::access_or_admin: return game.visits.access || is_moderator(game);
    case Right::admin: return is_moderator(game);
    }
    // Reached only by a value that is none of the enumerators, which then gives no right.
    return false;
}

} // namespace

void chat_command(Game& game, std::string_view entry) {
    for (const Command& command : commands) {
        // A match without the right does not end the search, so a later command may still take the
        // entry, and otherwise the player reads the same notice as for a mistyped one.
        if (matches(command, entry) && has_right(game, command.right)) {
            command.run(game, entry.substr(command.text.size()));
            return;
        }
    }
    chat_notice(game, "Unknown command, type /help to see all commands!", cyan);
}

} // namespace tolvane
