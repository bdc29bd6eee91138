// The one TCP connection to the service. A request is framed at once, and leaves with the flush at
// the end of the next network step.
#pragma once

#include "core/wire/inbox.h"
#include "core/wire/outbox.h"
#include "engine/sockets.h"

namespace tolvane {

struct Client;

struct Connection {
    SocketId socket = SocketId::none;
    bool socket_connecting = false; ///< From the connect until the service's first bytes.
    bool socket_connected = false;  ///< From any bytes of the service until a send fails.
    wire::Outbox outbox{wire::Direction::to_service};
    wire::Inbox inbox{wire::Direction::to_client};
};

/// Opens a new connection, unless one stands or is under way. It inherits nothing from the last.
/// Waits for each of the two ports for at most 2.5 seconds.
void shs_connect(Client& client);

/// The hook of the server object's network event: keeps the bytes for the next network step.
void shs_network(Client& client);

/// Starts a request and returns the writer of its payload.
wire::Writer& XServer_preparesend(Client& client);

/// Frames the request. One that holds too long a text is reported and dropped, which gives false.
bool XServer_send(Client& client, wire::ToService id);

/// Frames a request that has no payload.
void send_empty(Client& client, wire::ToService id);

/// Frames a request whose payload is one text. False as for `XServer_send`.
bool send_text(Client& client, wire::ToService id, std::string_view text);

/// Frames a request whose payload is one variable record.
void send_variable(Client& client, wire::ToService id, wire::Scope scope, std::string_view name,
                   const Value& value, double precision);

/// Hands the framed requests to the socket. What it does not take waits for the next flush; if it
/// fails, the connection is lost and the disconnect action is queued.
void XServer_flush(Client& client);

bool shs_info_isconnected(const Client& client);

} // namespace tolvane
