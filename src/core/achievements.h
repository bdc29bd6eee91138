// The account's achievements, known by their short names. One that the service has not defined
// reads as false or the empty text.
#pragma once

#include "core/roster.h"
#include "core/wire/frames.h"

namespace tolvane {

struct Client;

struct Achievement {
    std::uint32_t id = 0;
    std::string text;
    std::string short_name;
    bool reached = false;
};

struct Achievements {
    Roster<std::string, Achievement> records;
    std::unordered_map<std::uint32_t, std::string> short_names; ///< By id. Logout keeps them.
};

int shs_achievement_count(const Client& client);
/// The short name at `index`, in the order of definition.
std::string shs_achievement_find(const Client& client, int index);
std::string shs_achievement_description(const Client& client, std::string_view short_name);
bool shs_achievement_isreached(const Client& client, std::string_view short_name);

/// Marks it as reached at once, and tells the service.
void shs_achievement_reach(Client& client, std::string_view short_name);

void receive_achievement(Client& client, wire::Message& in);
void receive_achievement_reached(Client& client, wire::Message& in);

} // namespace tolvane
