// Who the service says this client is, and whom it has made the master player.
#pragma once

#include "core/wire/frames.h"

#include <string>

namespace tolvane {

struct Client;

/// Logout keeps all of it.
struct Identity {
    PlayerId player_id = 0;
    std::string name; ///< The one asked for at login, until the service sends its own spelling.
    int admininfo = 0;
    bool isguest = false;
    PlayerId master_player = -1;
};

/// 0 until the service has sent it.
PlayerId shs_self_playerid(const Client& client);
const std::string& shs_self_name(const Client& client);
/// 0 for an ordinary player.
int shs_self_admin_rights(const Client& client);
bool shs_self_isguest(const Client& client);

/// -1 until the service has named one.
PlayerId shs_master_player(const Client& client);
bool shs_self_ismaster(const Client& client);

void receive_own_player_id(Client& client, wire::Message& in);
void receive_own_name(Client& client, wire::Message& in);
void receive_own_admin_rights(Client& client, wire::Message& in);
void receive_own_guest(Client& client, wire::Message& in);
void receive_master_player(Client& client, wire::Message& in);

} // namespace tolvane
