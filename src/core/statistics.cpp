/*
 * Keeps the client's copy of the account's statistics in a roster keyed by short name. Received
 * definitions fill it, and a value message changes the entry that has its numeric id. The readers
 * copy out of the roster, and setting a value changes the copy before the service is told.
 */
#include "core/statistics.h"

#include "core/client.h"

namespace tolvane {

int shs_statistic_count(const Client& client) {
    return client.statistics.count();
}

std::string shs_statistic_find(const Client& client, int index) {
    const Statistic* statistic = client.statistics.at(index);
    return statistic ? statistic->short_name : "";
}

std::string shs_statistic_description(const Client& client, std::string_view short_name) {
    const Statistic* statistic = client.statistics.find(short_name);
    return statistic ? statistic->text : "";
}

double shs_statistic_get(const Client& client, std::string_view short_name) {
    const Statistic* statistic = client.statistics.find(short_name);
    return statistic ? statistic->value : 0;
}

void shs_statistic_set(Client& client, std::string_view short_name, const Argument& value) {
    wire::Writer& out = XServer_preparesend(client);
    if (Statistic* statistic = client.statistics.find(short_name); statistic && value.is_number()) {
        statistic->value = value.real();
        out.u32(statistic->id).f64(statistic->value);
    }
    XServer_send(client, wire::ToService::statistic_set);
}

void receive_statistic(Client& client, wire::Message& in) {
    // Braced initialisers run from left to right, so this order is the order on the wire: id,
    // text, short name.
    const Statistic statistic{.id = in.u32(),
                              .text = std::string(XServer_readstring(in)),
                              .short_name = std::string(XServer_readstring(in))};
    if (in.failed()) {
        return;
    }
    // A repeated definition replaces the whole entry, so its value goes back to 0 until one is
    // received or set.
    if (Statistic* known = client.statistics.find(statistic.short_name)) {
        *known = statistic;
    } else {
        client.statistics.add(statistic.short_name, statistic);
    }
}

void receive_statistic_value(Client& client, wire::Message& in) {
    const std::uint32_t id = in.u32();
    const double value = in.f64();
    if (in.failed()) {
        return;
    }
    // The roster is keyed by short name and the message carries an id, so this has to search.
    for (const auto& statistic : client.statistics) {
        if (statistic->id == id) {
            statistic->value = value;
            return;
        }
    }
    debug_line(client.engine, "Unknown statistic received");
}

} // namespace tolvane
