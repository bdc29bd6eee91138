#include "game/ip_lookup.h"

#include "engine/utf8.h"
#include "game/game.h"
#include "game/save_file.h"

#include <arpa/inet.h>

namespace tolvane {
namespace {

bool is_ip_address(const std::string& text) {
    in6_addr parsed;
    return text.find('\0') == std::string::npos &&
           (inet_pton(AF_INET, text.c_str(), &parsed) == 1 ||
            inet_pton(AF_INET6, text.c_str(), &parsed) == 1);
}

} // namespace

void ip_lookup_start(Game& game) {
    game.engine.host.network.http_get("http://" + game.settings.ip_lookup_host + "/ip.php");
}

void ip_lookup_finish(Game& game, const HttpReply& reply) {
    const bool succeeded = reply.status >= 200 && reply.status < 300;
    if (const std::string address(trimmed(reply.body)); succeeded && is_ip_address(address)) {
        game.globals.ip = address;
        save_write(game.engine.host.storage, saved::ip, address);
    }
}

} // namespace tolvane
