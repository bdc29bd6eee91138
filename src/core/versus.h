// Versus matches, which the service begins, times and ends.
#pragma once

#include "core/wire/frames.h"

namespace tolvane {

struct Client;

/// Logout keeps both.
struct Versus {
    bool ready = false;
    int time = 0;
};

/// Asks the service to end the match.
void shs_vs_end(Client& client);

/// Whether a match is running.
bool shs_vs_ready(const Client& client);

/// The time left, as the service last sent it.
int shs_vs_time(const Client& client);

void receive_vs_begin(Client& client, wire::Message& in);
void receive_vs_time(Client& client, wire::Message& in);
/// Also forgets every other player and every synced instance; their instances stay.
void receive_vs_end(Client& client, wire::Message& in);

} // namespace tolvane
