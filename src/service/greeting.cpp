/*
 * Takes a connection from its first bytes to an accepted peer, then keeps measuring its round
 * trip. Until the request is accepted only the deadline applies; afterwards one ping at a time is
 * in flight, and its answer supplies the figure that the next ping reports. The remaining handlers
 * answer simple questions about the time and versions.
 */
#include "service/greeting.h"

#include "service/hub.h"
#include "service/ini.h"
#include "service/send.h"

#include <algorithm>
#include <utility>

namespace tolvane::service {
namespace {

using namespace std::chrono_literals;
using wire::ToClient;

constexpr auto request_deadline = 10s;
constexpr auto ping_interval = 2s;
constexpr auto ping_unit = 3ms;
constexpr std::uint16_t connection_request_length = 50;

bool fits(const wire::ConnectionRequest& request, const wire::Credentials& credentials) {
    return request.version == wire::client_version && request.game_id == credentials.game_id &&
           request.handshake == credentials.handshake;
}

/// A ping tells the client the round trip of the one before: nine bits, the highest in its id.
void send_ping(Peer& peer, std::chrono::microseconds now) {
    // A round trip of 60 ms is 20 units and goes out as a plain ping. One of 900 ms is 300 units:
    // the high id stands for 256 and the byte carries the other 44. From 1533 ms on, the figure
    // stays at 511.
    const auto units = std::min<std::int64_t>(peer.ping.round_trip / ping_unit, 511);
    send(peer, units < 256 ? ToClient::ping : ToClient::ping_high,
         {U8{static_cast<std::uint8_t>(units)}});
    peer.ping.sent = now;
    peer.ping.unanswered = true;
}

} // namespace

void read_connection_request(Hub& hub, Peer& peer) {
    wire::Reader start(wire::unparsed(peer.inbox));
    // Looks at the length without taking it from the inbox, so a wrong one ends the connection
    // before the rest arrives. If the length itself is incomplete, the read fails and the
    // connection waits.
    if (start.u16() != connection_request_length && !start.failed()) {
        return end_connection(peer, "it did not begin with a connection request");
    }
    std::optional<wire::Message> in = wire::next_special_message(peer.inbox);
    if (!in) {
        return;
    }
    if (wire::ToService{in->mid} != wire::ToService::connection_request ||
        !fits(wire::read_connection_request(*in), hub.settings.credentials)) {
        return end_connection(peer, "its version, game id or handshake is not this service's");
    }
    peer.accepted = true;
    // No ping has gone out yet; this makes the first one due a full interval after acceptance.
    peer.ping.sent = hub.host.uptime();
    send(peer, ToClient::connection_accepted);
    send_time(hub, peer);
    send_system_section(hub, peer);
}

void watch_connection(Peer& peer, std::chrono::microseconds now) {
    if (!peer.accepted) {
        if (now - peer.opened > request_deadline) {
            end_connection(peer, "it sent no connection request");
        }
    } else if (!peer.ping.unanswered && now - peer.ping.sent >= ping_interval) {
        send_ping(peer, now);
    }
}

void send_time(Hub& hub, Peer& peer) {
    send(peer, ToClient::service_time,
         {S32{to_int(hub.host.calendar_seconds()).value_or(INT32_MAX)}});
}

void receive_ping_answer(Hub& hub, Peer& peer, wire::Message&) {
    // An answer that no ping is waiting for is ignored, so it cannot distort the round trip.
    if (std::exchange(peer.ping.unanswered, false)) {
        peer.ping.round_trip = hub.host.uptime() - peer.ping.sent;
    }
}

void receive_game_version(Hub&, Peer& peer, wire::Message& in) {
    // The version is read only to check that the message is complete; its value does not matter.
    in.f64();
    if (!in.failed()) {
        send(peer, ToClient::no_update);
    }
}

void receive_data_update_request(Hub&, Player& player, wire::Message& in) {
    const std::int32_t request = in.s32();
    if (!in.failed()) {
        send(player.peer, ToClient::data_update_result, {S32{request}});
    }
}

} // namespace tolvane::service
