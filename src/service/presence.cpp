/*
 * Tells clients who is online, and passes on the variables and movements that members of a session
 * see of each other. Two stores of ready frames save writing these again for each newcomer:
 * `hub.introductions` for all who are online, and a session's `shown` for its members. The first
 * gains and loses one player at a time; the second is emptied when a variable or movement changes,
 * and rebuilt when the next newcomer finds it empty. Such changes go straight to the others in the
 * session, while comings and goings are sent as news.
 */
#include "service/presence.h"

#include "core/wire/compact_movement.h"
#include "service/hub.h"
#include "service/send.h"
#include "service/text.h"

namespace tolvane::service {
namespace {

using wire::ToClient;

enum class Presence : std::uint8_t { joins = 0, leaves = 1, was_here = 2 };

constexpr std::string_view room_variable = "room";
constexpr double no_room = -1;

/// Adds each message that it is given to frames that many are sent alike.
template <typename SharedFrames>
auto adder(SharedFrames& frames) {
    return [&frames](ToClient id, Fields fields) { frames.add(id, fields); };
}

/// Writes, with `add`, what tells a client of `player`.
template <typename Add>
void write_introduction(const Player& player, Presence kind, const Add& add) {
    add(ToClient::player_presence, {U8{kind}, Reference{player.id}, String{player.name}});
    if (player.moderator) {
        add(ToClient::admin_rights, {Reference{player.id}, U8{player.moderator}});
    }
}

/// Writes, with `add`, what brings a client up to date on the variables and the position of
/// `shown`.
template <typename Add>
void write_showing(const Player& shown, const Add& add) {
    // Undoes `hide_player`: a room that was never sent reads as 0.
    const Value unset_room = 0.0;
    if (!shown.variables.find(room_variable)) {
        add(ToClient::player_variable, {Reference{shown.id}, Record{room_variable, &unset_room}});
    }
    for (const auto& [name, value] : shown.variables) {
        add(ToClient::player_variable, {Reference{shown.id}, Record{name, &value}});
    }
    if (shown.peer.movement) {
        wire::Writer movement;
        wire::write_full_movement(movement, *shown.peer.movement);
        add(ToClient::full_movement, {Reference{shown.id}, Bytes{movement.written()}});
    }
}

void send_variable(const Player& of, Player& to, std::string_view name, const Value& value) {
    send(to.peer, ToClient::player_variable, {Reference{of.id}, Record{name, &value}});
}

} // namespace

// The newcomer is in `hub.players` by now, hence the 1 taken off the readers. It is sent the
// stored introductions before its own is added, so it does not hear of itself: with A and B
// online, C's arrival is news for 2, and C reads of A and B.
void announce_login(Hub& hub, Player& player) {
    SharedFrameWriter notice;
    write_introduction(player, Presence::joins, adder(notice));
    send_news(hub.queues, {.except = &player.peer}, hub.players.size() - 1,
              notice.finish(hub.queues));
    send(player.peer, hub.introductions);
    hub.introductions.start(player.id);
    write_introduction(player, Presence::was_here, adder(hub.introductions));
}

void announce_logout(Hub& hub, const Player& player) {
    hub.introductions.remove(player.id);
    // The player has left `hub.players` already, so its size is the number of those who remain.
    send_news(hub.queues, {}, hub.players.size(), ToClient::player_presence,
              {U8{Presence::leaves}, Reference{player.id}});
}

// Expects that the newcomer is not yet among the members; otherwise the rebuilt frames and the
// count of readers would include it.
void show_each_other(Session& session, Player& newcomer) {
    PlayerFrames& shown = session.shown;
    if (shown.is_empty()) {
        for (const Player* member : session.members) {
            shown.start(member->id);
            write_showing(*member, adder(shown));
        }
    }
    SendQueues& queues = *newcomer.peer.queues;
    send(newcomer.peer, shown);
    if (!session.members.empty()) {
        SharedFrameWriter showing;
        write_showing(newcomer, adder(showing));
        send_news(queues, {.where = Audience::Where::in_session, .session = session.id},
                  session.members.size(), showing.finish(queues));
    }
    // Added only after `shown` was sent, so the next to arrive gets this player too, without a
    // rebuild.
    shown.start(newcomer.id);
    write_showing(newcomer, adder(shown));
}

void hide_player(const Player& hidden, Player& viewer) {
    send_variable(hidden, viewer, room_variable, no_room);
}

void hide_outside(SendQueues& queues, const Player& hidden, SessionId session,
                  std::size_t viewers) {
    const Value room = no_room;
    send_news(
        queues,
        {.where = Audience::Where::outside_session, .session = session, .except = &hidden.peer},
        viewers, ToClient::player_variable, {Reference{hidden.id}, Record{room_variable, &room}});
}

void receive_player_variable(Hub& hub, Player& player, wire::Message& in) {
    const wire::Variable variable = wire::read_variable(in, player.peer.inbox, wire::Scope::player);
    if (in.failed()) {
        return;
    }
    if (!is_utf8(variable.name)) {
        return send_error(player.peer, "The name of a variable must be UTF-8 text.");
    }
    if (!is_utf8_or_number(variable.value)) {
        return send_error(player.peer, "The value of a variable must be UTF-8 text.");
    }
    if (!player.variables.set(variable.name, variable.value,
                              hub.settings.limits.player_variables)) {
        return send_error(player.peer, "This player's variables take too much room.");
    }
    // The stored frames hold the old value, so they must go; a refused variable leaves them as
    // they are.
    player.session->shown.clear();
    send(player.session->members, ToClient::player_variable,
         {Reference{player.id}, Record{variable.name, &variable.value}}, &player);
}

void receive_movement(Hub&, Player& player, wire::Message& in) {
    const int code = in.mid - static_cast<int>(wire::ToService::movement_first);
    // Marks where the payload starts, before reading moves on, so that just the bytes read are
    // passed on as they came.
    const wire::ByteSpan payload = in.unread();
    // A compact movement is read against the last one; the first is read against a default
    // `FullMovement`.
    const wire::FullMovement movement =
        wire::read_compact_movement(in, code, player.peer.movement.value_or(wire::FullMovement{}));
    if (in.failed()) {
        return;
    }
    // Kept only once the message has proved whole, since the next one builds on it.
    player.peer.movement = movement;
    player.session->shown.clear();
    send(player.session->members, wire::id_after(ToClient::movement_first, code),
         {Reference{player.id}, Bytes{read_since(payload, in)}}, &player);
}

} // namespace tolvane::service
