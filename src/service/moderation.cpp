/*
 * Carries out a moderator's requests to send a player away, to bar a name and to lift the bar.
 * Each handler reads all the fields of its request first, then checks it, and changes something
 * only when every check has passed. Bans live in the store under the player's name, where
 * `is_banned` finds them at a later login.
 */
#include "service/moderation.h"

#include "service/hub.h"
#include "service/login.h"
#include "service/send.h"
#include "service/text.h"
#include "utf8/utf8.h"

#include <algorithm>
#include <limits>

namespace tolvane::service {
namespace {

/// Whether the request is whole and comes from a moderator. Anyone else is told so.
bool is_obeyed(Player& sender, const wire::Reader& request) {
    // A broken request is dropped without a word; the error is for a whole one from the wrong
    // sender.
    if (!request.failed() && !sender.moderator) {
        send_error(sender.peer, "Only a moderator may kick, ban or unban.");
    }
    return !request.failed() && sender.moderator;
}

/// The reason goes to the player sent away, and a ban's is stored, so it must be text that every
/// client can show.
bool is_shown_reason(Player& sender, std::string_view reason) {
    const bool shown = is_utf8(reason);
    if (!shown) {
        send_error(sender.peer, "The reason must be UTF-8 text.");
    }
    return shown;
}

void kick(Player& player, KickStatus status, std::string_view reason) {
    send(player.peer, wire::ToClient::kick, {U8{status}, String{reason}});
    // Comes after the message, since nothing more is sent once a connection is ending.
    end_connection(player.peer, "a moderator sent its player away");
}

} // namespace

bool is_moderator_name(const Hub& hub, std::string_view name) {
    const std::vector<std::string>& moderators = hub.settings.moderators;
    return std::any_of(moderators.begin(), moderators.end(), [&](const std::string& moderator) {
        return same_in_lower_case(moderator, name);
    });
}

bool is_banned(Hub& hub, std::string_view name) {
    // Stored times are calendar seconds: a ban of 60 s made at 1000 holds until just before 1060.
    return hub.store.exists("SELECT 1 FROM bans WHERE name = ? AND expires > ?",
                            {name, hub.host.calendar_seconds()});
}

void receive_kick(Hub& hub, Player& player, wire::Message& in) {
    Player* target = find_player(hub, wire::XShs_cache_player_read(in, player.peer.inbox));
    const std::string_view reason = wire::XServer_readstring(in);
    if (is_obeyed(player, in) && target && is_shown_reason(player, reason)) {
        hub.host.log(player.name + " kicked " + target->name);
        kick(*target, KickStatus::kicked, reason);
    }
}

void receive_ban(Hub& hub, Player& player, wire::Message& in) {
    Player* target = find_player(hub, wire::XShs_cache_player_read(in, player.peer.inbox));
    const std::string_view reason = wire::XServer_readstring(in);
    const std::int32_t seconds = in.s32();
    if (is_obeyed(player, in) && target && is_shown_reason(player, reason)) {
        // A length of 0 becomes infinity, which is greater than every clock reading, so
        // `is_banned` needs no special case.
        const double expires = seconds > 0 ? hub.host.calendar_seconds() + seconds
                                           : std::numeric_limits<double>::infinity();
        hub.store.write("REPLACE INTO bans VALUES (?, ?, ?)", {target->name, reason, expires});
        hub.host.log(player.name + " banned " + target->name);
        // The ban is stored before the player is sent away, so that its next login meets it.
        kick(*target, KickStatus::banned, reason);
    }
}

void receive_unban(Hub& hub, Player& player, wire::Message& in) {
    const std::string_view name = wire::XServer_readstring(in);
    // The delete runs only for a moderator, and only one that removed a ban is logged.
    if (is_obeyed(player, in) && hub.store.write("DELETE FROM bans WHERE name = ?", {name}) > 0) {
        hub.host.log(player.name + " unbanned " + std::string(name));
    }
}

} // namespace tolvane::service
