#include "core/location.h"

#include "core/client.h"

namespace tolvane {

std::uint32_t shs_location_isonum(const Client& client) {
    return client.location.isonum;
}

const std::string& shs_location_countrycode(const Client& client) {
    return client.location.countrycode;
}

const std::string& shs_location_countryname(const Client& client) {
    return client.location.countryname;
}

const std::string& shs_location_languages(const Client& client) {
    return client.location.languages;
}

void receive_location(Client& client, wire::Message& in) {
    Location location{.isonum = in.u32(),
                      .countrycode = std::string(XServer_readstring(in)),
                      .countryname = std::string(XServer_readstring(in)),
                      .languages = std::string(XServer_readstring(in))};
    if (!in.failed()) {
        client.location = std::move(location);
    }
}

} // namespace tolvane
