/*
 * Builds the moderation messages and sends them; nothing changes on this side.
 */
#include "core/admin.h"

#include "core/client.h"

namespace tolvane {
namespace {

// Writes what a kick and a ban have in common, the player and then the reason, and returns the
// writer so that a ban can add its term.
wire::Writer& begin_verdict(Client& client, PlayerId player, std::string_view reason) {
    wire::Writer& out = XServer_preparesend(client);
    XShs_cache_player_write(client.connection.outbox, player);
    XServer_writestring(out, reason);
    return out;
}

} // namespace

void shs_admin_kick(Client& client, PlayerId player, std::string_view reason) {
    // Checked before the message is begun, so a refused reason leaves nothing half written.
    if (require_sendable(client, reason)) {
        begin_verdict(client, player, reason);
        XServer_send(client, wire::ToService::admin_kick);
    }
}

void shs_admin_ban(Client& client, PlayerId player, std::string_view reason, int term) {
    if (require_sendable(client, reason)) {
        begin_verdict(client, player, reason).s32(term);
        XServer_send(client, wire::ToService::admin_ban);
    }
}

void shs_admin_unban(Client& client, std::string_view name) {
    send_text(client, wire::ToService::admin_unban, name);
}

} // namespace tolvane
