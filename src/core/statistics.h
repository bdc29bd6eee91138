// The account's statistics, known by their short names. One that the service has not defined
// reads as 0 or the empty text.
#pragma once

#include "core/argument.h"
#include "core/roster.h"
#include "core/wire/frames.h"

namespace tolvane {

struct Client;

struct Statistic {
    std::uint32_t id = 0;
    std::string text;
    std::string short_name;
    double value = 0;
};

using Statistics = Roster<std::string, Statistic>;

int shs_statistic_count(const Client& client);
/// The short name at `index`, in the order of definition.
std::string shs_statistic_find(const Client& client, int index);
std::string shs_statistic_description(const Client& client, std::string_view short_name);
double shs_statistic_get(const Client& client, std::string_view short_name);

/// Sets it to a number at once, and tells the service.
void shs_statistic_set(Client& client, std::string_view short_name, const Argument& value);

void receive_statistic(Client& client, wire::Message& in);
void receive_statistic_value(Client& client, wire::Message& in);

} // namespace tolvane
