/*
 * Passes P2P messages, chat lines and shared globals from one player to others. Each receiver
 * reads the whole message, drops it if that fails, checks that its texts are UTF-8, and only then
 * chooses who gets it. P2P messages and chat must also pass may_pass_on, while globals are bounded
 * by the room they may take. Globals are the one kind kept in the hub, from where they are sent
 * again on request.
 */
#include "service/relay.h"

#include "service/hub.h"
#include "service/login.h"
#include "service/outflow.h"
#include "service/send.h"
#include "service/text.h"

namespace tolvane::service {
namespace {

using wire::ToClient;

// Targets that are no player's id. Both -2 and 0 choose the sender's session, and whatever is not
// among these three is looked up as a single player.
constexpr PlayerId target_everyone = -1;
constexpr PlayerId target_session = -2;
constexpr PlayerId target_session_edits = 0;

struct P2pBody {
    wire::ByteSpan bytes; ///< The message's number and values.
    bool is_utf8 = true;  ///< Of every text among the values.
};

/// Checks a P2P message's number and values, and returns their bytes.
P2pBody read_p2p_body(wire::Reader& in) {
    // Marks where the body begins. The values are read only to check them and to find the end, and
    // the bytes between go on unchanged.
    const wire::ByteSpan start = in.unread();
    P2pBody body;
    in.u8();
    for (int count = in.u8(); count > 0; --count) {
        // No early exit at a bad text: the remaining values must still be read for the body to end
        // in the right place.
        body.is_utf8 &= is_utf8_or_number(wire::XShs_ve_readValue(in));
    }
    body.bytes = read_since(start, in);
    return body;
}

// An empty result means that the target is not a group. The session targets need a sender who is
// in a session.
std::span<Player* const> group_of(const Hub& hub, const Player& sender, PlayerId target) {
    if (target == target_everyone) {
        return hub.players;
    }
    if (target == target_session || target == target_session_edits) {
        return sender.session->members;
    }
    return {};
}

double team_of(const Player& player) {
    // A player who has not set the variable counts as team 0, together with those who have set it
    // to 0.
    const Value* team = player.variables.find("team");
    return team ? team->real() : 0;
}

} // namespace

void send_globals(Hub& hub, Player& player) {
    for (const auto& [name, value] : hub.globals) {
        send(player.peer, ToClient::global_variable, {Record{name, &value}});
    }
}

void receive_p2p(Hub& hub, Player& player, wire::Message& in) {
    const PlayerId target = wire::XShs_cache_player_read(in, player.peer.inbox);
    const P2pBody body = read_p2p_body(in);
    if (in.failed()) {
        return;
    }
    if (!body.is_utf8) {
        return send_error(player.peer, "The texts of a P2P message must be UTF-8 text.");
    }
    const std::span<Player* const> group = group_of(hub, player, target);
    // Only a target that is no group is looked up. If nobody has that id, the message is dropped
    // without an error.
    Player* receiver = group.empty() ? find_player(hub, target) : nullptr;
    if (group.empty() && !receiver) {
        return;
    }
    // Each receiver is sent all of it: a group multiplies what it costs the service to send.
    if (body.bytes.size() * group.size() > hub.queues.limit) {
        // At a limit of 1000 bytes, a body of 100 may go to ten players, but one of 101 may not.
        // For a single receiver the group is empty and the product 0, so this never applies.
        return send_error(player.peer, "The P2P message is too large for so many players.");
    }
    if (!may_pass_on(hub, player.peer, Relayed::p2p, body.bytes.size())) {
        return;
    }
    const Fields message = {Reference{player.id}, Bytes{body.bytes}};
    if (receiver) {
        send(receiver->peer, ToClient::p2p, message);
    } else {
        send(group, ToClient::p2p, message);
    }
}

void receive_chat(Hub& hub, Player& player, wire::Message& in) {
    const U32 color{in.u32()};
    const std::string_view text = wire::XServer_readstring(in);
    if (in.failed()) {
        return;
    }
    if (!is_utf8(text)) {
        return send_error(player.peer, "A chat line must be UTF-8 text.");
    }
    if (!may_pass_on(hub, player.peer, Relayed::chat, text.size())) {
        return;
    }
    const Fields line = {Reference{player.id}, color, String{text}};
    std::vector<Player*> hearers;
    for (Player* member : player.session->members) {
        // Only the sender's chat mode counts: a hearer in team-only mode still gets lines from
        // other teams whose senders are not.
        if (member != &player &&
            (!player.peer.team_only_chat || team_of(*member) == team_of(player))) {
            hearers.push_back(member);
        }
    }
    send(hearers, ToClient::chat, line);
}

void receive_chat_mode(Hub&, Peer& peer, wire::Message& in) {
    peer.team_only_chat = in.u8() != 0;
}

void receive_global(Hub& hub, Player& player, wire::Message& in) {
    const wire::Variable global = wire::read_variable(in, player.peer.inbox, wire::Scope::global);
    if (in.failed()) {
        return;
    }
    if (!is_utf8(global.name)) {
        return send_error(player.peer, "The name of a variable must be UTF-8 text.");
    }
    if (!is_utf8_or_number(global.value)) {
        return send_error(player.peer, "The value of a variable must be UTF-8 text.");
    }
    // Stored before it is passed on, so a global refused for lack of room reaches nobody, and a
    // player sent the globals later gets the same value.
    if (!hub.globals.set(global.name, global.value, hub.settings.limits.globals)) {
        return send_error(player.peer, "The shared globals take too much room.");
    }
    send(hub.players, ToClient::global_variable, {Record{global.name, &global.value}}, &player);
}

} // namespace tolvane::service
