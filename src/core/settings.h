// Which service the client talks to.
#pragma once

#include "core/wire/credentials.h"

namespace tolvane {

struct ClientSettings {
    std::string host = "skeinhall.example";
    int port = wire::default_port;
    int fallback_port = wire::default_fallback_port; ///< Tried when `port` does not answer.
    wire::Credentials credentials;
    std::string web_address = "www.skeinhall.example"; ///< Where a banned player is sent to read.
};

} // namespace tolvane
