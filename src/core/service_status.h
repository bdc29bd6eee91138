// What the service says about itself and about this connection: acceptance, its clock, pings,
// errors and the kick.
#pragma once

#include "core/wire/frames.h"

namespace tolvane {

struct Client;

struct ServiceStatus {
    bool connection_accepted = false;
    double subtract_time = 0; ///< How many seconds the engine's clock is ahead of the service's.
    int socket_ping = 0;
    int statuscode = 1;
};

/// The service's clock in seconds. Until the service has sent it, the seconds since the start.
double shs_time(const Client& client);

/// The status of the last kick; 1 before any.
int shs_status(const Client& client);

/// Whether the service has ever accepted a connection of this client.
bool shs_info_isresponding(const Client& client);

/// The round trip that the service last measured.
int shs_info_ping(const Client& client);

void receive_connection_accepted(Client& client, wire::Message& in);
void receive_service_time(Client& client, wire::Message& in);
void receive_server_error(Client& client, wire::Message& in);
void receive_ping(Client& client, wire::Message& in);
void receive_fatal(Client& client, wire::Message& in);
void receive_kick(Client& client, wire::Message& in);

} // namespace tolvane
