/*
 * Holds what the service has said about this client in `client.identity`: the receivers write it
 * and the queries read it back. A receiver that takes a value from its message stores it after
 * testing `in.failed()`, so a broken message leaves the earlier value standing.
 */
#include "core/identity.h"

#include "core/client.h"

namespace tolvane {

PlayerId shs_self_playerid(const Client& client) {
    return client.identity.player_id;
}

const std::string& shs_self_name(const Client& client) {
    return client.identity.name;
}

int shs_self_admin_rights(const Client& client) {
    return client.identity.admininfo;
}

bool shs_self_isguest(const Client& client) {
    return client.identity.isguest;
}

PlayerId shs_master_player(const Client& client) {
    return client.identity.master_player;
}

bool shs_self_ismaster(const Client& client) {
    // The defaults differ, 0 for the own id and -1 for the master, so this is false while neither
    // has arrived.
    return client.identity.player_id == client.identity.master_player;
}

void receive_own_player_id(Client& client, wire::Message& in) {
    if (const PlayerId id = in.s64(); !in.failed()) {
        client.identity.player_id = id;
    }
}

void receive_own_name(Client& client, wire::Message& in) {
    if (const std::string_view name = XServer_readstring(in); !in.failed()) {
        client.identity.name = name;
    }
}

void receive_own_admin_rights(Client& client, wire::Message& in) {
    if (const int rights = in.u8(); !in.failed()) {
        client.identity.admininfo = rights;
    }
}

// The arrival of the message is itself the news, so its content is not read.
void receive_own_guest(Client& client, wire::Message&) {
    client.identity.isguest = true;
}

void receive_master_player(Client& client, wire::Message& in) {
    if (const PlayerId id = XShs_cache_player_read(in, client.connection.inbox); !in.failed()) {
        client.identity.master_player = id;
    }
}

} // namespace tolvane
