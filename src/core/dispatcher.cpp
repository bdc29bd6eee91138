/*
 * Sends each incoming message to the function that handles its id. The readable list `routes` is
 * expanded at compile time into `handlers`, an array with one entry per id, so `dispatch_message`
 * needs just one indexed call. Ids without a route go to `receive_unknown`, while those routed to
 * `ignore` are dropped silently. To support another message, add a route; the array follows from
 * it.
 */
#include "core/dispatcher.h"

#include "core/client.h"
#include "core/server_commands.h"

namespace tolvane {
namespace {

using wire::ToClient;
using MessageHandler = void (*)(Client& client, wire::Message& in);

// Differs from having no route: the message is known and dropped without a debug line.
void ignore(Client&, wire::Message&) {}

// The definition readers take the inbox instead of the client, so this wrapper and the next give
// them the signature that the table needs.
void receive_name_definition(Client& client, wire::Message& in) {
    wire::read_name_definition(in, client.connection.inbox);
}

void receive_player_definition(Client& client, wire::Message& in) {
    wire::read_player_definition(in, client.connection.inbox);
}

struct Route {
    ToClient first;
    MessageHandler handle;
    // Inclusive. Left out, it equals `first`, and the route covers a single id.
    ToClient last = first; ///< For a run of ids that share their handler.
};

// Order matters only where runs overlap: a later entry overwrites an earlier one. Ids that share a
// handler, such as the two ini values, can still be told apart there by the message's `mid`.
constexpr Route routes[] = {
    {ToClient::connection_accepted, receive_connection_accepted},
    {ToClient::login_answer, receive_login_answer},
    {ToClient::player_variable, receive_player_variable},
    {ToClient::full_movement, receive_full_movement},
    {ToClient::player_presence, receive_player_presence},
    {ToClient::global_variable, receive_global_variable},
    {ToClient::team_score, receive_team_score},
    {ToClient::sync_extended, XServer_readinstance},
    {ToClient::sync_destroy, receive_sync_destroy},
    {ToClient::chat, receive_chat},
    {ToClient::player_ini_value, receive_ini_value},
    {ToClient::game_ini_value, receive_ini_value},
    {ToClient::server_error, receive_server_error},
    {ToClient::player_ini_removed, receive_ini_removed},
    {ToClient::game_ini_removed, receive_ini_removed},
    {ToClient::vs_begin, receive_vs_begin},
    {ToClient::resource_request, receive_resource_request},
    {ToClient::sound_command, receive_sound_command},
    {ToClient::p2p, receive_p2p},
    {ToClient::has_account, receive_has_account},
    {ToClient::own_player_id, receive_own_player_id},
    {ToClient::sync_window, receive_sync_window},
    {ToClient::sync_once, XServer_readinstance, ToClient::sync_full_second},
    {ToClient::limits, receive_limits},
    {ToClient::achievement, receive_achievement},
    {ToClient::achievement_reached, receive_achievement_reached},
    {ToClient::highscore_list, receive_highscore_list},
    {ToClient::highscore_entry, receive_highscore_entry},
    {ToClient::highscore_clear, receive_highscore_clear},
    {ToClient::highscore_guest_result, receive_highscore_guest_result},
    {ToClient::friend_record, receive_friend_record},
    {ToClient::friend_online, receive_friend_online},
    {ToClient::friend_offline, receive_friend_offline},
    {ToClient::own_admin_rights, receive_own_admin_rights},
    {ToClient::own_guest, receive_own_guest},
    {ToClient::admin_rights, receive_admin_rights},
    {ToClient::registration_answer, receive_registration_answer},
    {ToClient::master_player, receive_master_player},
    {ToClient::statistic, receive_statistic},
    {ToClient::statistic_value, receive_statistic_value},
    {ToClient::service_time, receive_service_time},
    {ToClient::friend_request_result, receive_friend_request_result},
    {ToClient::ignored_60, ignore},
    {ToClient::instance_variable, receive_instance_variable},
    {ToClient::instance_movement, receive_instance_movement},
    {ToClient::instance_owner, receive_instance_owner},
    {ToClient::update_available, receive_update_available},
    {ToClient::no_update, receive_no_update},
    {ToClient::bdb_contents, receive_bdb_contents},
    {ToClient::bdb_lock, receive_bdb_lock},
    {ToClient::room_go_to, receive_room_go_to},
    {ToClient::room_next, receive_room_next},
    {ToClient::room_previous, receive_room_previous},
    {ToClient::room_restart, receive_room_restart},
    {ToClient::sound_stop, receive_sound_stop},
    {ToClient::sound_stop_all, receive_sound_stop_all},
    {ToClient::vs_time, receive_vs_time},
    {ToClient::vs_end, receive_vs_end},
    {ToClient::current_session, receive_current_session},
    {ToClient::session_list, receive_session_list},
    {ToClient::udp_offer, ignore},
    {ToClient::ignored_98, ignore},
    {ToClient::ping, receive_ping},
    {ToClient::ping_high, receive_ping},
    {ToClient::own_name, receive_own_name},
    {ToClient::location, receive_location},
    {ToClient::name_definition_first, receive_name_definition, ToClient::name_definition_last},
    {ToClient::player_definition, receive_player_definition},
    {ToClient::data_update_result, receive_data_update_result},
    {ToClient::auth_token, receive_auth_token},
    {ToClient::movement_first, receive_compact_movement, ToClient::movement_last},
    {ToClient::fatal, receive_fatal},
    {ToClient::kick, receive_kick},
};

void receive_unknown(Client& client, wire::Message& in) {
    // Without `show_errors` the message vanishes without a trace; in neither case is it an error
    // that stops the client.
    if (client.setup.show_errors) {
        // No field has been read yet, so the remaining bytes are the whole payload, and the 1 adds
        // the id.
        debug_line(client.engine, "Unknown mid: " + std::to_string(in.mid) +
                                      "; Size: " + std::to_string(1 + in.remaining()));
    }
}

// Indexed by id, from 0 to 255. Being `constexpr`, it is finished before any message can arrive,
// and a route whose id lay outside the array would fail to compile.
constexpr auto handlers = [] {
    std::array<MessageHandler, 256> by_mid{};
    // Must come before the routes are entered, as it overwrites every entry. It also means that no
    // entry is null, so the call in `dispatch_message` needs no test.
    by_mid.fill(receive_unknown);
    for (const Route& route : routes) {
        // Counts in `int` and includes `last`, so a run fills each id between its ends, even one
        // that has no name of its own.
        for (int mid = number_of(route.first); mid <= number_of(route.last); ++mid) {
            by_mid[mid] = route.handle;
        }
    }
    return by_mid;
}();

} // namespace

void dispatch_message(Client& client, wire::Message& message) {
    // The handler gets the message by reference and reads its fields from it directly. Whatever it
    // throws passes through to the caller.
    handlers[message.mid](client, message);
}

} // namespace tolvane
