#include "core/dispatcher.h"

#include "core/client.h"

namespace tolvane {
namespace {

using wire::ToClient;
using MessageHandler = void (*)(Client& client, wire::Message& in);

void ignore(Client&, wire::Message&) {}

void receive_name_definition(Client& client, wire::Message& in) {
    wire::read_name_definition(in, client.connection.inbox);
}

void receive_player_definition(Client& client, wire::Message& in) {
    wire::read_player_definition(in, client.connection.inbox);
}

struct Route {
    ToClient first;
    MessageHandler handle;
    ToClient last = first; ///< For a run of ids that share their handler.
};

constexpr Route routes[] = {
    {ToClient::connection_accepted, receive_connection_accepted},
    {ToClient::login_answer, receive_login_answer},
    {ToClient::global_variable, receive_global_variable},
    {ToClient::player_ini_value, receive_ini_value},
    {ToClient::game_ini_value, receive_ini_value},
    {ToClient::server_error, receive_server_error},
    {ToClient::player_ini_removed, receive_ini_removed},
    {ToClient::game_ini_removed, receive_ini_removed},
    {ToClient::has_account, receive_has_account},
    {ToClient::limits, receive_limits},
    {ToClient::registration_answer, receive_registration_answer},
    {ToClient::service_time, receive_service_time},
    {ToClient::ignored_60, ignore},
    {ToClient::udp_offer, ignore},
    {ToClient::ignored_98, ignore},
    {ToClient::ping, receive_ping},
    {ToClient::ping_high, receive_ping},
    {ToClient::name_definition_first, receive_name_definition, ToClient::name_definition_last},
    {ToClient::player_definition, receive_player_definition},
    {ToClient::auth_token, receive_auth_token},
    {ToClient::fatal, receive_fatal},
    {ToClient::kick, receive_kick},
};

void receive_unknown(Client& client, wire::Message& in) {
    if (client.setup.show_errors) {
        debug_line(client.engine, "Unknown mid: " + std::to_string(in.mid) +
                                      "; Size: " + std::to_string(1 + in.remaining()));
    }
}

constexpr auto handlers = [] {
    std::array<MessageHandler, 256> by_mid{};
    by_mid.fill(receive_unknown);
    for (const Route& route : routes) {
        for (int mid = number_of(route.first); mid <= number_of(route.last); ++mid) {
            by_mid[mid] = route.handle;
        }
    }
    return by_mid;
}();

} // namespace

void dispatch_message(Client& client, wire::Message& message) {
    handlers[message.mid](client, message);
}

} // namespace tolvane
