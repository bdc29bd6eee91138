#include "service/dispatcher.h"

#include "service/friends.h"
#include "service/greeting.h"
#include "service/hub.h"
#include "service/ini.h"
#include "service/login.h"
#include "service/moderation.h"
#include "service/presence.h"
#include "service/progress.h"
#include "service/registration.h"
#include "service/relay.h"

namespace tolvane::service {
namespace {

using wire::ToService;

/// What a three-byte length prefix holds: twice the largest P2P message or data block.
constexpr std::size_t longest_message = (1 << 21) - 1;
/// A registration with four texts of the greatest length.
constexpr std::size_t longest_before_login = 1 + 4 * (2 + wire::longest_text);

template <class Sender>
struct Route {
    ToService id;
    void (*handle)(Hub&, Sender&, wire::Message&);
    ToService last_id = id; ///< Of a numbered family.
};

void receive_name_definition(Hub&, Peer& peer, wire::Message& in) {
    constexpr std::size_t other_fields = 4;
    if (in.remaining() > wire::longest_cached_name + other_fields) {
        in.fail();
    }
    wire::read_name_definition(in, peer.inbox);
}

void receive_player_definition(Hub&, Peer& peer, wire::Message& in) {
    wire::read_player_definition(in, peer.inbox);
}

/// These lead to a login, or set what a client keeps over one. The game INI's are here only so
/// that a client that is not logged in hears that it was refused.
constexpr Route<Peer> open_routes[] = {
    {ToService::ping_answer, receive_ping_answer},
    {ToService::game_version, receive_game_version},
    {ToService::name_definition_first, receive_name_definition, ToService::name_definition_last},
    {ToService::player_definition, receive_player_definition},
    {ToService::registration, receive_registration},
    {ToService::has_account, receive_has_account},
    {ToService::login, receive_login},
    {ToService::logout, receive_logout},
    {ToService::chat_mode, receive_chat_mode},
    {ToService::game_ini_write, receive_game_ini_write},
    {ToService::game_ini_delete, receive_game_ini_delete},
};

constexpr Route<Player> player_routes[] = {
    {ToService::movement_first, receive_movement, ToService::movement_last},
    {ToService::player_variable, receive_player_variable},
    {ToService::p2p, receive_p2p},
    {ToService::chat, receive_chat},
    {ToService::global_variable, receive_global},
    {ToService::team_score, receive_team_score},
    {ToService::player_ini_write, receive_player_ini_write},
    {ToService::player_ini_delete, receive_player_ini_delete},
    {ToService::session_create, receive_session_create},
    {ToService::session_join, receive_session_join},
    {ToService::achievement_reach, receive_achievement},
    {ToService::statistic_set, receive_statistic},
    {ToService::highscore_post, receive_highscore},
    {ToService::highscore_guest, receive_guest_highscore},
    {ToService::friend_request, receive_friend_request},
    {ToService::admin_kick, receive_kick},
    {ToService::admin_ban, receive_ban},
    {ToService::admin_unban, receive_unban},
    {ToService::sync_extended, receive_sync},
    {ToService::sync_once, receive_sync, ToService::sync_full_second},
    {ToService::sync_destroy, receive_sync_destroy},
    {ToService::instance_variable, receive_instance_variable},
    {ToService::instance_movement, receive_instance_movement},
    {ToService::instance_handover, receive_instance_handover},
    {ToService::bdb_open, receive_block_open, ToService::bdb_open_locked},
    {ToService::bdb_close, receive_block_close},
    {ToService::data_update_request, receive_data_update_request},
};

template <class Sender, std::size_t count>
bool follow(const Route<Sender> (&routes)[count], Hub& hub, Sender& sender, wire::Message& in) {
    const ToService id{in.mid};
    for (const Route<Sender>& route : routes) {
        if (id >= route.id && id <= route.last_id) {
            route.handle(hub, sender, in);
            return true;
        }
    }
    return false;
}

/// A count that grows with all the work of the hub, as it is charged to `peer`. Its own answers and
/// the store's work take time, but fill nobody else's queue, and so weigh less.
std::size_t meter_reading(const Hub& hub, const Peer& peer) {
    constexpr std::size_t discount = 16;
    return hub.queues.bytes_queued - peer.bytes_queued +
           (peer.bytes_queued + hub.store.effort()) / discount;
}

/// A message without a route is one that this service has no use for.
void dispatch(Hub& hub, Peer& peer, wire::Message& in) {
    const std::size_t before = meter_reading(hub, peer);
    if (!follow(open_routes, hub, peer, in) && peer.player) {
        follow(player_routes, hub, *peer.player, in);
    }
    peer.allowance.spend(meter_reading(hub, peer) - before);
    if (in.failed()) {
        end_connection(peer, "it sent a malformed message");
    }
}

/// Judges the next frame by its prefix, without waiting for its bytes.
bool next_length_is_sound(const Peer& peer) {
    const auto prefix = wire::read_length_prefix(wire::unparsed(peer.inbox), peer.inbox.direction);
    const std::size_t longest = peer.player ? longest_message : longest_before_login;
    return !prefix || (prefix->length > 0 && prefix->length <= longest);
}

} // namespace

void dispatch_messages(Hub& hub, Peer& peer) {
    if (!peer.accepted) {
        read_connection_request(hub, peer);
    }
    const std::chrono::microseconds now = hub.host.uptime();
    while (peer.accepted && !peer.ending && !peer.errand && !peer.due_answer) {
        peer.held_back = peer.allowance.is_overdrawn(now) && !wire::unparsed(peer.inbox).empty();
        if (peer.held_back) {
            return;
        }
        if (!next_length_is_sound(peer)) {
            end_connection(peer, "it sent an empty or oversized frame");
        } else if (std::optional<wire::Message> message = wire::next_message(peer.inbox)) {
            dispatch(hub, peer, *message);
        } else {
            return;
        }
    }
    if (wire::unparsed(peer.inbox).size() > longest_message) {
        end_connection(peer, "it sent too much ahead of its login");
    }
}

} // namespace tolvane::service
