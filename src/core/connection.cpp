/*
 * Opens the connection to the service and moves bytes in both directions. A request begins with
 * `XServer_preparesend`, gets its payload and is framed by `XServer_send`; it then waits in the
 * outbox until `XServer_flush` hands it to the socket. `shs_network` puts received bytes in the
 * inbox and marks the connection as established. A failed send clears that mark, after which
 * `shs_connect` can start over with empty boxes.
 */
#include "core/connection.h"

#include "core/client.h"

namespace tolvane {
namespace {

constexpr std::chrono::milliseconds connect_timeout{2500};

/// The service's address; empty when no form of its name has one.
std::string resolve_service(Client& client) {
    for (const char* prefix : {"", "http://", "www.", "http://www."}) {
        std::string address = client.engine.host.network.resolve(prefix + client.settings.host);
        if (!address.empty() && address != "0.0.0.0") {
            return address;
        }
    }
    return {};
}

/// Closes the client's socket and gives it a new one.
SocketId XServer_network_init(Client& client) {
    SocketId& socket = client.connection.socket;
    // Each attempt needs this, the one on the fallback port too, so that it does not reuse a
    // socket whose connect has failed.
    socket_destroy(client.engine, socket);
    socket = socket_create(client.engine);
    return socket;
}

bool connect_fresh_socket(Client& client, std::string_view address, int port) {
    const SocketId socket = XServer_network_init(client);
    return socket_connect(client.engine, socket, address, port, connect_timeout);
}

/// The service knows nothing of a new connection: no half-sent frame, no cache index, no login.
void forget_last_connection(Client& client) {
    if (client.login.loggedin) {
        destroy_other_player_instances(client);
        forget_login(client);
    }
    forget_stored_values(client);
    forget_open_account_questions(client);
    // The rest of an old frame would shift the boundaries of all frames that follow, so both boxes
    // are replaced whole.
    client.connection.outbox = wire::Outbox(wire::Direction::to_service);
    client.connection.inbox = wire::Inbox(wire::Direction::to_client);
}

void XServer_sendspecial(Client& client, wire::ToService id) {
    wire::Outbox& outbox = client.connection.outbox;
    // Takes the place of `XServer_send` for this one request: the payload begun with
    // `XServer_preparesend` goes into the send buffer in the special frame.
    wire::write_special_frame(outbox.send_buffer, number_of(id), outbox.message.written());
}

void send_connection_request(Client& client) {
    const wire::Credentials& credentials = client.settings.credentials;
    wire::write_connection_request(
        XServer_preparesend(client),
        {.game_id = credentials.game_id, .handshake = credentials.handshake});
    XServer_sendspecial(client, wire::ToService::connection_request);
}

void XServer_disconnected(Client& client) {
    // With both flags cleared, `shs_connect` no longer returns early. The socket is not closed
    // here but when the next connection replaces it.
    client.connection.socket_connected = false;
    client.connection.socket_connecting = false;
    XAction(client, ActionType::disconnect);
}

} // namespace

void shs_connect(Client& client) {
    Connection& connection = client.connection;
    if (connection.socket_connecting || connection.socket_connected) {
        return;
    }
    const std::string address = resolve_service(client);
    if (address.empty()) {
        return;
    }
    // The fallback port is tried only if the first fails, so the call can block for twice 2500 ms,
    // 5 seconds in all.
    if (!connect_fresh_socket(client, address, client.settings.port) &&
        !connect_fresh_socket(client, address, client.settings.fallback_port)) {
        debug_line(client.engine, "Socket failed to connect to server!");
        return;
    }
    connection.socket_connecting = true;
    // Must come before the request is framed, because it replaces the outbox and would throw the
    // request away.
    forget_last_connection(client);
    debug_line(client.engine, "Sending connection request");
    send_connection_request(client);
    // The first report of the game's version went the way of the last connection.
    if (client.setup.set) {
        shs_setversion(client, client.setup.version_num);
    }
}

void shs_network(Client& client) {
    Connection& connection = client.connection;
    const Received& received = client.engine.received;
    // A client that has no socket yet also holds `none`, which would equal a `none` in `received`,
    // hence the separate test.
    if (received.socket == SocketId::none || received.socket != connection.socket) {
        return;
    }
    connection.socket_connected = true;
    connection.socket_connecting = false;
    wire::append_received(connection.inbox, received.bytes);
}

wire::Writer& XServer_preparesend(Client& client) {
    return wire::begin_message(client.connection.outbox);
}

bool XServer_send(Client& client, wire::ToService id) {
    const bool framed = wire::end_message(client.connection.outbox, id);
    if (!framed) {
        report_text_too_long(client);
    }
    return framed;
}

void send_empty(Client& client, wire::ToService id) {
    XServer_preparesend(client);
    XServer_send(client, id);
}

bool send_text(Client& client, wire::ToService id, std::string_view text) {
    wire::XServer_writestring(XServer_preparesend(client), text);
    return XServer_send(client, id);
}

void send_variable(Client& client, wire::ToService id, wire::Scope scope, std::string_view name,
                   const Value& value, double precision) {
    // The returned writer is not needed, as `XServer_writevariable` takes the whole outbox.
    XServer_preparesend(client);
    wire::XServer_writevariable(client.connection.outbox, scope, name, value, precision);
    XServer_send(client, id);
}

void XServer_flush(Client& client) {
    wire::Writer& stream = client.connection.outbox.send_buffer;
    wire::ByteSpan unsent = stream.written();
    while (!unsent.empty()) {
        // Of 100 bytes the socket may take 60 and then 0: the loop ends with 40 unsent, and 100 -
        // 40 = 60 are dropped from the front. A negative result means that the send failed.
        const std::ptrdiff_t taken = socket_send(client.engine, client.connection.socket, unsent);
        if (taken < 0) {
            XServer_disconnected(client);
        }
        if (taken <= 0) {
            break;
        }
        unsent = unsent.subspan(static_cast<std::size_t>(taken));
        if (!unsent.empty()) {
            debug_line(client.engine, std::to_string(unsent.size()) + " bytes left");
        }
    }
    // `unsent` is a view into this buffer, so the bytes that were sent may be dropped only once
    // the loop is done with it.
    stream.drop_front(stream.size() - unsent.size());
}

bool shs_info_isconnected(const Client& client) {
    return client.connection.socket_connected;
}

} // namespace tolvane
