/*
 * Keeps the client's own copy of the achievements, so that the getters answer from memory without
 * asking the service. A definition from the service fills two maps: the records by short name,
 * which scripts use, and the short names by id, which the service uses. A later notice that one
 * was reached carries the id alone and goes through both maps, so it has no effect unless the
 * definition came first.
 */
#include "core/achievements.h"

#include "core/client.h"

namespace tolvane {

int shs_achievement_count(const Client& client) {
    return client.achievements.records.count();
}

std::string shs_achievement_find(const Client& client, int index) {
    const Achievement* achievement = client.achievements.records.at(index);
    return achievement ? achievement->short_name : "";
}

std::string shs_achievement_description(const Client& client, std::string_view short_name) {
    const Achievement* achievement = client.achievements.records.find(short_name);
    return achievement ? achievement->text : "";
}

bool shs_achievement_isreached(const Client& client, std::string_view short_name) {
    const Achievement* achievement = client.achievements.records.find(short_name);
    return achievement && achievement->reached;
}

void shs_achievement_reach(Client& client, std::string_view short_name) {
    wire::Writer& out = XServer_preparesend(client);
    if (Achievement* achievement = client.achievements.records.find(short_name)) {
        achievement->reached = true;
        out.u32(achievement->id);
    }
    XServer_send(client, wire::ToService::achievement_reach);
}

void receive_achievement(Client& client, wire::Message& in) {
    const std::uint32_t id = in.u32();
    const std::string text(XServer_readstring(in));
    const std::string short_name(XServer_readstring(in));
    // Checked once after all three reads and before either map changes, so a message cut short
    // leaves no half-made achievement.
    if (in.failed()) {
        return;
    }
    client.achievements.records.add(short_name, {id, text, short_name});
    client.achievements.short_names[id] = short_name;
    if (client.setup.show_errors) {
        debug_line(client.engine, "Achievement: " + short_name + " => " + text);
    }
}

void receive_achievement_reached(Client& client, wire::Message& in) {
    const auto named = client.achievements.short_names.find(in.u32());
    if (in.failed() || named == client.achievements.short_names.end()) {
        return;
    }
    // Looked up again since an id can outlive its record: logout keeps the short names.
    if (Achievement* achievement = client.achievements.records.find(named->second)) {
        achievement->reached = true;
        if (client.setup.show_errors) {
            debug_line(client.engine, "Achievement " + named->second + " has been reached");
        }
    }
}

} // namespace tolvane
