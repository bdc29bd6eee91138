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

void introduce(const Player& player, Player& to, Presence kind) {
    send(to.peer, ToClient::player_presence, {U8{kind}, Reference{player.id}, String{player.name}});
    if (player.moderator) {
        send(to.peer, ToClient::admin_rights, {Reference{player.id}, U8{player.moderator}});
    }
}

/// What everyone else is told of a login, built once for all of them.
std::shared_ptr<const Frames> login_notice(const Hub& hub, const Player& player) {
    SharedFrameWriter notice;
    notice.add(ToClient::player_presence,
               {U8{Presence::joins}, Reference{player.id}, String{player.name}});
    if (player.moderator) {
        notice.add(ToClient::admin_rights, {Reference{player.id}, U8{player.moderator}});
    }
    return notice.finish(hub.queues);
}

void send_variable(const Player& of, Player& to, std::string_view name, const Value& value) {
    send(to.peer, ToClient::player_variable, {Reference{of.id}, Record{name, &value}});
}

} // namespace

void announce_login(Hub& hub, Player& player) {
    const std::shared_ptr<const Frames> notice = login_notice(hub, player);
    for (Player* other : hub.players) {
        if (other != &player) {
            introduce(*other, player, Presence::was_here);
            send_news(other->peer, notice);
        }
    }
}

void announce_logout(Hub& hub, const Player& player) {
    send_news(hub.players, ToClient::player_presence, {U8{Presence::leaves}, Reference{player.id}});
}

void show_player(const Player& shown, Player& viewer) {
    // Undoes `hide_player`: a room that was never sent reads as 0.
    if (!shown.variables.find(room_variable)) {
        send_variable(shown, viewer, room_variable, 0.0);
    }
    for (const auto& [name, value] : shown.variables) {
        send_variable(shown, viewer, name, value);
    }
    if (shown.peer.movement) {
        wire::Writer movement;
        wire::write_full_movement(movement, *shown.peer.movement);
        send(viewer.peer, ToClient::full_movement,
             {Reference{shown.id}, Bytes{movement.written()}});
    }
}

void hide_player(const Player& hidden, Player& viewer) {
    send_variable(hidden, viewer, room_variable, no_room);
}

void hide_from(const Player& hidden, std::span<Player* const> viewers) {
    const Value room = no_room;
    send_news(viewers, ToClient::player_variable,
              {Reference{hidden.id}, Record{room_variable, &room}});
}

void receive_player_variable(Hub& hub, Player& player, wire::Message& in) {
    const wire::Variable variable = wire::read_variable(in, player.peer.inbox, wire::Scope::player);
    if (in.failed()) {
        return;
    }
    if (!is_utf8(variable.name)) {
        return send_error(player.peer, "The name of a variable must be UTF-8 text.");
    }
    if (!player.variables.set(variable.name, variable.value,
                              hub.settings.limits.player_variables)) {
        return send_error(player.peer, "This player's variables take too much room.");
    }
    send(player.session->members, ToClient::player_variable,
         {Reference{player.id}, Record{variable.name, &variable.value}}, &player);
}

void receive_movement(Hub&, Player& player, wire::Message& in) {
    const int code = in.mid - static_cast<int>(wire::ToService::movement_first);
    const wire::ByteSpan payload = in.unread();
    const wire::FullMovement movement =
        wire::read_compact_movement(in, code, player.peer.movement.value_or(wire::FullMovement{}));
    if (in.failed()) {
        return;
    }
    player.peer.movement = movement;
    send(player.session->members, wire::id_after(ToClient::movement_first, code),
         {Reference{player.id}, Bytes{read_since(payload, in)}}, &player);
}

} // namespace tolvane::service
