/*
 * Keeps the local copies of the player and game INI and exchanges changes with the service. The
 * two stores share one set of helpers, and an `IniKind` tells these which store, scope and message
 * types to use. A script's write goes into the local copy first and is sent if it changed
 * something; values and removals from the service go straight into the copy and are not sent back.
 * Keys arrive here already joined from section and key.
 */
#include "core/ini_store.h"

#include "core/client.h"

namespace tolvane {
namespace {

/// What tells the two stores apart.
struct IniKind {
    // A pointer to member, so that the kinds can be compile-time constants that hold for whichever
    // client is passed in.
    IniStore Ini::*store;
    wire::Scope scope;
    wire::ToService write;
    wire::ToService erase;
};

constexpr IniKind player_ini{&Ini::player, wire::Scope::player_ini,
                             wire::ToService::player_ini_write, wire::ToService::player_ini_delete};
constexpr IniKind game_ini{&Ini::game, wire::Scope::game_ini, wire::ToService::game_ini_write,
                           wire::ToService::game_ini_delete};

NameMap<Value>& values_of(Client& client, const IniKind& kind) {
    return (client.ini.*kind.store).values;
}

void write_entry(Client& client, const IniKind& kind, std::string_view key, const Argument& value) {
    IniStore& store = client.ini.*kind.store;
    // The order matters. Both length checks come before `XShs_ini_write`, which already alters the
    // store: a text too long to send must not end up in the local copy while the service lacks it.
    // An unchanged value makes that call return false, and nothing is sent.
    if (require_sendable(client, key) && require_sendable(client, value.text()) &&
        XShs_ini_write(store, key, value)) {
        send_variable(client, kind.write, kind.scope, key, ini_entry(store, key),
                      wire::default_precision);
    }
}

void delete_entry(Client& client, const IniKind& kind, std::string_view key) {
    // The removal is sent even if the local copy has no such key. Nothing is reported when the key
    // is absent.
    send_text(client, kind.erase, key);
    values_of(client, kind).erase(std::string(key));
}

} // namespace

const Value& ini_entry(const IniStore& store, std::string_view ini_key) {
    // Static because a reference to it is returned. It is shared by all absent keys of both
    // stores.
    static const Value absent = "";
    const Value* stored = find_named(store.values, ini_key);
    return stored ? *stored : absent;
}

bool XShs_ini_write(IniStore& store, std::string_view ini_key, const Argument& value) {
    // This refers to the entry inside the map, so the assignment below updates the store itself.
    // Writing 5 over a stored 5 returns false and changes nothing; writing 6 over it stores 6 and
    // returns true.
    Value& stored = find_or_add(store.values, ini_key);
    if (value.equals(stored)) {
        return false;
    }
    stored = value.value();
    return true;
}

double XServer_ini_player_read_real(const Client& client, std::string_view ini_key) {
    return ini_entry(client.ini.player, ini_key).real();
}

std::string XServer_ini_player_read_string(const Client& client, std::string_view ini_key) {
    return std::string(ini_entry(client.ini.player, ini_key).text());
}

bool XServer_ini_player_isreal(const Client& client, std::string_view ini_key) {
    // An absent key reads as the empty text, so it is not a number.
    return ini_entry(client.ini.player, ini_key).is_number();
}

bool XServer_ini_player_exists(const Client& client, std::string_view ini_key) {
    // Asks the map itself, since a read can't tell a stored empty text from an absent key.
    return client.ini.player.values.contains(ini_key);
}

void XServer_ini_player_write_real(Client& client, std::string_view ini_key, double value) {
    // The plain number becomes a temporary `Argument`, which lives until the call returns; the
    // store takes its own value from it.
    write_entry(client, player_ini, ini_key, value);
}

void XServer_ini_player_write_string(Client& client, std::string_view ini_key,
                                     std::string_view value) {
    write_entry(client, player_ini, ini_key, value);
}

void XServer_ini_player_delete(Client& client, std::string_view ini_key) {
    delete_entry(client, player_ini, ini_key);
}

double XServer_ini_game_read_real(const Client& client, std::string_view ini_key) {
    return ini_entry(client.ini.game, ini_key).real();
}

std::string XServer_ini_game_read_string(const Client& client, std::string_view ini_key) {
    return std::string(ini_entry(client.ini.game, ini_key).text());
}

bool XServer_ini_game_isreal(const Client& client, std::string_view ini_key) {
    return ini_entry(client.ini.game, ini_key).is_number();
}

bool XServer_ini_game_exists(const Client& client, std::string_view ini_key) {
    return client.ini.game.values.contains(ini_key);
}

void XServer_ini_game_write_real(Client& client, std::string_view ini_key, double value) {
    write_entry(client, game_ini, ini_key, value);
}

void XServer_ini_game_write_string(Client& client, std::string_view ini_key,
                                   std::string_view value) {
    write_entry(client, game_ini, ini_key, value);
}

void XServer_ini_game_delete(Client& client, std::string_view ini_key) {
    delete_entry(client, game_ini, ini_key);
}

void forget_stored_values(Client& client) {
    // Just the values go. The limits and the login count stay until the service sends new ones.
    client.ini.player.values.clear();
    client.ini.game.values.clear();
}

void receive_ini_value(Client& client, wire::Message& in) {
    // One receiver serves both message types, and the type picks the store. Whatever is not the
    // game's type is taken as the player's, so it must be registered for these two alone.
    const bool is_game = in.mid == number_of(wire::ToClient::game_ini_value);
    const IniKind& kind = is_game ? game_ini : player_ini;
    wire::Variable entry = wire::read_variable(in, client.connection.inbox, kind.scope);
    if (!in.failed()) {
        // Replaces the value under that key or adds a new entry. No comparison is needed, as
        // nothing is sent in answer.
        find_or_add(values_of(client, kind), entry.name) = std::move(entry.value);
    }
}

void receive_ini_removed(Client& client, wire::Message& in) {
    const bool is_game = in.mid == number_of(wire::ToClient::game_ini_removed);
    const std::string key(wire::XServer_readstring(in));
    if (!in.failed()) {
        // Erasing a key that is not there does nothing, so a removal of a value already deleted
        // here is harmless.
        values_of(client, is_game ? game_ini : player_ini).erase(key);
    }
}

void receive_limits(Client& client, wire::Message& in) {
    const int game_limit = in.s32();
    const int player_limit = in.s32();
    const std::uint32_t num_logins = in.u32();
    // All three numbers are read before the first is stored, game limit ahead of player limit, so
    // a message that breaks off changes none of them.
    if (in.failed()) {
        return;
    }
    client.ini.game.limit = game_limit;
    client.ini.player.limit = player_limit;
    client.ini.num_logins = num_logins;
}

} // namespace tolvane
