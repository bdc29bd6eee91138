// The addresses and identifiers that differ from one deployment of the game to the next.
#pragma once

#include "core/settings.h"

#include <string>

namespace tolvane {

struct GameSettings {
    ClientSettings service;
    /// "host" or "host:port"; answers a GET of /ip.php with the caller's address.
    std::string ip_lookup_host = "ip.tolvane.example";
    std::string support_address = "support@tolvane.example";
    std::string forums_address = "forums.tolvane.example";
    /// The service wants an e-mail address for each account, so one is made up in this domain.
    std::string mail_domain = "players.tolvane.example";
    std::string social_page = "https://social.tolvane.example/tolvanegame";
    std::string community_chat = "https://chat.tolvane.example/join";
    std::string interstitial_id = "tolvane-interstitial";
    std::string banner_id = "tolvane-banner";
};

} // namespace tolvane
