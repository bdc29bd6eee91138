/*
 * Keeps the match state that the service's messages set; asking for the end changes nothing here
 * until receive_vs_end runs.
 */
#include "core/versus.h"

#include "core/client.h"

namespace tolvane {

void shs_vs_end(Client& client) {
    send_empty(client, wire::ToService::vs_end);
}

bool shs_vs_ready(const Client& client) {
    return client.versus.ready;
}

int shs_vs_time(const Client& client) {
    return client.versus.time;
}

void receive_vs_begin(Client& client, wire::Message&) {
    client.versus.ready = true;
    XAction(client, ActionType::vs_begin);
}

void receive_vs_time(Client& client, wire::Message& in) {
    const int time = in.s32();
    if (in.failed()) {
        // A message cut short keeps the last good time.
        return;
    }
    client.versus.time = time;
    if (client.setup.show_errors) {
        debug_line(client.engine, "Time left: " + std::to_string(time));
    }
}

void receive_vs_end(Client& client, wire::Message&) {
    // Raised before the clearing below, while the match still counts as ready and the players are
    // still listed.
    XAction(client, ActionType::vs_end);
    client.versus.ready = false;
    client.players.clear();
    XServer_clear_instances(client);
}

} // namespace tolvane
