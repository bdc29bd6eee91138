/*
 * Keeps the records of the other players up to date from received messages, and answers the game's
 * questions about them. Each receive function reads its whole message before it touches a record,
 * so one cut short changes none. Joining and leaving change the records at once and queue an
 * action, from which the instances are made or destroyed. Ids put in to_wake tell the next placing
 * which parked instances need it again.
 */
#include "core/players.h"

#include "core/client.h"
#include "utf8/utf8.h"

#include <utility>

namespace tolvane {
namespace {

/// The first byte of a presence message.
enum class Presence : std::uint8_t { joined, left, joined_silently, left_silently };

// An unknown player reads just like an unknown name: as an argument that is neither number nor
// text, which is what shs_other_exists tests for.
Argument other_value(const Client& client, PlayerId player, std::string_view name) {
    const PlayerRecord* record = client.players.find(player);
    return record ? player_value(client.players, *record, name) : Argument(Value());
}

void add_player(Client& client, PlayerId id, std::string_view name, ActionType announcement) {
    PlayerRecord* record = client.players.add(id, {});
    // An id that is already here keeps its old record, and no action is queued, since that would
    // make a second instance for the same player.
    if (!record) {
        debug_mode_error(client, "The server is sending corrupt data: The player that was supposed "
                                 "to login, is already logged in.");
        return;
    }
    record->id = id;
    player_store(client.players, *record, "name", name);
    // An instance parked under this id was placed without this record, so its placing may no
    // longer hold.
    client.players.to_wake.push_back(id);
    XAction1(client, announcement, id, name);
}

/// The action is queued even for a player who was not here, so that no instance stays behind.
void remove_player(Client& client, PlayerId id, ActionType announcement) {
    // Without a record the player's room reads as 0, so a parked instance may have to be placed
    // differently.
    client.players.to_wake.push_back(id);
    if (!client.players.remove(id)) {
        debug_mode_error(client, "Player possibly logged out without calling shs_logout, and is "
                                 "now stuck in the server.");
    }
    XAction(client, announcement, id);
}

} // namespace

Argument player_value(const Players& players, const PlayerRecord& player, std::string_view name) {
    if (const double* shown = motion_value(player.motion, name)) {
        return *shown;
    }
    const Value* stored = player.variables.find(players.names, name);
    return stored ? Argument(*stored) : Argument(Value());
}

void player_store(Players& players, PlayerRecord& player, std::string_view name, Value value) {
    // The motion claims its four names even when it refuses the value, so a text sent as "x" is
    // dropped and not kept as a variable.
    if (!motion_store(player.motion, name, value)) {
        player.variables.store(players.names, name, std::move(value));
    }
}

int shs_other_count(const Client& client) {
    return client.players.count();
}

PlayerId shs_other_find(const Client& client, int index) {
    const PlayerRecord* record = client.players.at(index);
    // No player at that index gives 0, whereas the search by name below gives -1 when nobody
    // matches.
    return record ? record->id : 0;
}

PlayerId shs_other_find_by_name(const Client& client, std::string_view name) {
    const std::string wanted = lower_case(name);
    for (const auto& record : client.players) {
        // Both sides are lowered, so case does not matter, and the first match in the order of the
        // records wins. Each call goes through the names one by one, which adds up if it is made
        // for many names every frame.
        if (lower_case(record->variables.known(KnownVariable::name).text()) == wanted) {
            return record->id;
        }
    }
    return -1;
}

bool shs_other_exists(const Client& client, PlayerId player, std::string_view name) {
    const Argument value = other_value(client, player, name);
    return value.is_number() || value.is_text();
}

Value shs_other_get(Client& client, PlayerId player, std::string_view name) {
    XServer_verify(client);
    return other_value(client, player, name).value();
}

double shs_other_get_real(const Client& client, PlayerId player, std::string_view name) {
    return other_value(client, player, name).real();
}

std::string_view shs_other_get_string(const Client& client, PlayerId player,
                                      std::string_view name) {
    // The view outlives the argument made here because it points into the player's stored value.
    // Copy the text if it must last beyond the next change of that variable or the player's
    // leaving.
    return other_value(client, player, name).text();
}

bool shs_other_isreal(const Client& client, PlayerId player, std::string_view name) {
    // Whatever is not text counts as real, so an unknown player or name gives true as well;
    // shs_other_exists tells those apart.
    return !other_value(client, player, name).is_text();
}

bool shs_other_has_changed(const Client& client, PlayerId player) {
    const PlayerRecord* record = client.players.find(player);
    return record && record->has_changed;
}

int shs_other_admin_rights(const Client& client, PlayerId player) {
    const PlayerRecord* record = client.players.find(player);
    return record ? record->admininfo : 0;
}

bool XServer_other_index_changed(Client& client, PlayerId player) {
    PlayerRecord* record = client.players.find(player);
    // Asking clears the flag, so each change is reported once. copy_sprite clears the same flag,
    // and whichever of the two comes first takes it.
    return record && std::exchange(record->image_index_changed, false);
}

void smooth_players(Client& client) {
    const int count = client.players.count();
    for (int place = 0; place < count; ++place) {
        // Asks for the memory of a motion some steps before the loop reaches it. Near the end
        // there is no such record, at() gives null and the fetch is left out.
        if (const PlayerRecord* ahead =
                client.players.at(place + static_cast<int>(prefetch_distance))) {
            prefetch(&ahead->motion);
        }
        XServer_updateposition(client, client.players.at(place)->motion);
    }
}

void report_unknown_player(Client& client, std::string_view what, PlayerId player) {
    if (in_debug_mode(client)) {
        dialog_error(client.engine, "Server is sending corrupt player info (" + std::string(what) +
                                        "): Player does not exist (id = " + std::to_string(player) +
                                        ")");
    }
}

void receive_player_presence(Client& client, wire::Message& in) {
    const Presence kind{in.u8()};
    const PlayerId id = XShs_cache_player_read(in, client.connection.inbox);
    const bool joins = kind == Presence::joined || kind == Presence::joined_silently;
    // Only the joining kinds carry a name; reading one from a leaving message would run past its
    // end and fail it.
    const std::string_view name = joins ? XServer_readstring(in) : "";
    if (in.failed()) {
        return;
    }
    // A first byte above 3 matches no case, and the message is then ignored.
    switch (kind) {
    case Presence::joined: return add_player(client, id, name, ActionType::player_joined);
    case Presence::left: return remove_player(client, id, ActionType::player_left);
    case Presence::joined_silently:
        return add_player(client, id, name, ActionType::player_joined_silently);
    case Presence::left_silently:
        return remove_player(client, id, ActionType::player_left_silently);
    }
}

void receive_player_variable(Client& client, wire::Message& in) {
    const PlayerId id = XShs_cache_player_read(in, client.connection.inbox);
    wire::Variable variable = read_variable(in, client.connection.inbox, wire::Scope::player);
    if (in.failed()) {
        return;
    }
    PlayerRecord* record = client.players.find(id);
    if (!record) {
        report_unknown_player(client, "variables", id);
        return;
    }
    // Raised at each arrival, even if the value equals the last one, so that an index sent again
    // is applied again.
    if (variable.name == "image_index") {
        record->image_index_changed = true;
    }
    // The room decides whether an instance is hidden, and a parked one is skipped by the placing
    // until it is woken. Other variables do not matter while it is out of sight.
    if (variable.name == known_variable_names[number_of(KnownVariable::room)]) {
        client.players.to_wake.push_back(id);
    }
    if (in_debug_mode(client)) {
        const std::string name(variable.name);
        debug_line(client.engine, name + " -> *" + name + " = " + to_text(variable.value));
    }
    // This comes last because it moves the value away, which the debug line above still needs.
    player_store(client.players, *record, variable.name, std::move(variable.value));
}

void receive_admin_rights(Client& client, wire::Message& in) {
    const PlayerId id = XShs_cache_player_read(in, client.connection.inbox);
    const int rights = in.u8();
    if (in.failed()) {
        return;
    }
    if (PlayerRecord* record = client.players.find(id)) {
        // The byte is kept as it came, from 0 to 255. shs_other_admin_rights also gives 0 for a
        // player who is not here.
        record->admininfo = rights;
    } else {
        debug_mode_error(client, "Server is sending corrupt admin info");
    }
}

} // namespace tolvane
