/*
 * Records what the service reports about this connection in `client.service` and reads it back
 * through the getters. The handlers that read fields check `in.failed()` before they store or act,
 * so a malformed message changes nothing here. The service's time is kept as an offset from the
 * engine's clock, not as a running value.
 */
#include "core/service_status.h"

#include "core/client.h"

namespace tolvane {
namespace {

constexpr int ping_step = 3;

double engine_seconds(const Client& client) {
    return static_cast<double>(clock_microseconds(client.engine)) / 1e6;
}

} // namespace

double shs_time(const Client& client) {
    return engine_seconds(client) - client.service.subtract_time;
}

int shs_status(const Client& client) {
    return client.service.statuscode;
}

bool shs_info_isresponding(const Client& client) {
    return client.service.connection_accepted;
}

int shs_info_ping(const Client& client) {
    return client.service.socket_ping;
}

void receive_connection_accepted(Client& client, wire::Message&) {
    client.service.connection_accepted = true;
    debug_mode_line(client, "Connected!");
}

void receive_service_time(Client& client, wire::Message& in) {
    const std::int32_t seconds = in.s32();
    if (!in.failed()) {
        // With the engine at 12.5 s and a received 1000, the offset is -987.5; two seconds later
        // `shs_time` gives 14.5 + 987.5 = 1002.
        client.service.subtract_time = engine_seconds(client) - seconds;
    }
}

void receive_server_error(Client& client, wire::Message& in) {
    const std::string_view text = wire::XServer_readstring(in);
    if (!in.failed()) {
        XServer_error(client, std::string("SERVER ERROR: ").append(text));
    }
}

void receive_ping(Client& client, wire::Message& in) {
    // The message id is the ninth bit of the number.
    const int steps = in.u8() + (in.mid == number_of(wire::ToClient::ping_high) ? 256 : 0);
    if (!in.failed()) {
        // A low byte of 44 under `ping_high` makes 300 steps, stored as 900.
        client.service.socket_ping = ping_step * steps;
        send_empty(client, wire::ToService::ping_answer);
    }
}

void receive_fatal(Client&, wire::Message& in) {
    const std::string_view text = wire::XServer_readstring(in);
    if (!in.failed()) {
        throw FatalError(std::string(text));
    }
}

void receive_kick(Client& client, wire::Message& in) {
    const int status = in.u8();
    const std::string_view reason = wire::XServer_readstring(in);
    if (in.failed()) {
        return;
    }
    // Stored before the kick action and the logout, so that both find the new status in place.
    client.service.statuscode = status;
    XAction1(client, ActionType::kick, 0, reason);
    shs_logout(client);
}

} // namespace tolvane
