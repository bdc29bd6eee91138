// Where the service takes this player to be: 0 and empty texts until it has said so.
#pragma once

#include "core/wire/frames.h"

#include <string>

namespace tolvane {

struct Client;

/// Logout keeps it.
struct Location {
    std::uint32_t isonum = 0;
    std::string countrycode;
    std::string countryname;
    std::string languages;
};

/// The country's ISO number.
std::uint32_t shs_location_isonum(const Client& client);
/// The country's two letters.
const std::string& shs_location_countrycode(const Client& client);
const std::string& shs_location_countryname(const Client& client);
const std::string& shs_location_languages(const Client& client);

void receive_location(Client& client, wire::Message& in);

} // namespace tolvane
