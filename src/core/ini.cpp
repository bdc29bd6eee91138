#include "core/ini.h"

#include "core/client.h"
#include "engine/utf8.h"

namespace tolvane {
namespace {

/// What tells the two stores apart.
struct IniKind {
    IniStore Ini::*store;
    wire::Scope scope;
    wire::ToService write;
    wire::ToService erase;
};

constexpr IniKind player_ini{&Ini::player, wire::Scope::player_ini,
                             wire::ToService::player_ini_write, wire::ToService::player_ini_delete};
constexpr IniKind game_ini{&Ini::game, wire::Scope::game_ini, wire::ToService::game_ini_write,
                           wire::ToService::game_ini_delete};

const Value no_result;
const Value absent = "";
const Value unreachable = 0;

NameMap<Value>& values_of(Client& client, const IniKind& kind) {
    return (client.ini.*kind.store).values;
}

/// The guard of every read, write and delete.
bool require_texts(Client& client, const Argument& section, const Argument& key) {
    const bool are_texts = section.is_text() && key.is_text();
    if (!are_texts) {
        XServer_error(client,
                      "GameINI: section & key should be string, but found one or more reals.");
    }
    return are_texts;
}

void append_as_text(std::string& text, const Argument& part) {
    if (part.is_text()) {
        text += part.text();
    } else {
        text += to_text(part.value());
    }
}

/// Valid until the next key is joined.
const std::string& ini_key(Client& client, const Argument& section, const Argument& key) {
    std::string& joined = client.ini.joined_key;
    joined.clear();
    append_as_text(joined, section);
    joined += '>';
    append_as_text(joined, key);
    return joined;
}

const Value& read_entry(Client& client, const IniKind& kind, std::string_view key) {
    const Value* stored = find_named(values_of(client, kind), key);
    return stored ? *stored : absent;
}

void write_entry(Client& client, const IniKind& kind, std::string_view key, const Argument& value) {
    if (!require_sendable(client, key) || !require_sendable(client, value.text())) {
        return;
    }
    Value& stored = find_or_add(values_of(client, kind), key);
    if (!value.equals(stored)) {
        stored = value.value();
        send_variable(client, kind.write, kind.scope, key, stored, wire::default_precision);
    }
}

void delete_entry(Client& client, const IniKind& kind, const std::string& key) {
    values_of(client, kind).erase(key);
    send_text(client, kind.erase, key);
}

std::size_t size_of(const IniStore& store) {
    std::size_t size = 0;
    for (const auto& [key, value] : store.values) {
        size += value.is_text() ? utf8_length(value.text()) : sizeof(double);
    }
    return size;
}

} // namespace

const Value& shs_ini_player_read(Client& client, const Argument& section, const Argument& key) {
    XServer_verify(client);
    if (!require_texts(client, section, key)) {
        return no_result;
    }
    return read_entry(client, player_ini, ini_key(client, section, key));
}

void shs_ini_player_write(Client& client, const Argument& section, const Argument& key,
                          const Argument& value) {
    XServer_verify(client);
    if (require_texts(client, section, key)) {
        write_entry(client, player_ini, ini_key(client, section, key), value);
    }
}

void shs_ini_player_delete(Client& client, const Argument& section, const Argument& key) {
    XServer_verify(client);
    if (require_texts(client, section, key)) {
        delete_entry(client, player_ini, ini_key(client, section, key));
    }
}

bool shs_ini_player_exists(Client& client, const Argument& section, const Argument& key) {
    return client.ini.player.values.contains(ini_key(client, section, key));
}

std::size_t shs_ini_player_size(const Client& client) {
    return size_of(client.ini.player);
}

int shs_ini_player_size_limit(const Client& client) {
    return client.ini.player.limit;
}

const Value& shs_ini_game_read(Client& client, const Argument& section, const Argument& key) {
    XServer_verify(client);
    if (!require_texts(client, section, key)) {
        return no_result;
    }
    if (!XServer_require_connection(client)) {
        return unreachable;
    }
    return read_entry(client, game_ini, ini_key(client, section, key));
}

void shs_ini_game_write(Client& client, const Argument& section, const Argument& key,
                        const Argument& value) {
    XServer_verify(client);
    if (XServer_require_connection(client) && require_texts(client, section, key)) {
        write_entry(client, game_ini, ini_key(client, section, key), value);
    }
}

void shs_ini_game_delete(Client& client, const Argument& section, const Argument& key) {
    XServer_verify(client);
    if (require_texts(client, section, key) && XServer_require_connection(client)) {
        delete_entry(client, game_ini, ini_key(client, section, key));
    }
}

bool shs_ini_game_exists(Client& client, const Argument& section, const Argument& key) {
    return client.ini.game.values.contains(ini_key(client, section, key));
}

std::size_t shs_ini_game_size(const Client& client) {
    return size_of(client.ini.game);
}

int shs_ini_game_size_limit(const Client& client) {
    return client.ini.game.limit;
}

std::uint32_t shs_info_login_count(const Client& client) {
    return client.ini.num_logins;
}

void receive_ini_value(Client& client, wire::Message& in) {
    const bool is_game = in.mid == number_of(wire::ToClient::game_ini_value);
    const IniKind& kind = is_game ? game_ini : player_ini;
    wire::Variable entry = wire::read_variable(in, client.connection.inbox, kind.scope);
    if (!in.failed()) {
        find_or_add(values_of(client, kind), entry.name) = std::move(entry.value);
    }
}

void receive_ini_removed(Client& client, wire::Message& in) {
    const bool is_game = in.mid == number_of(wire::ToClient::game_ini_removed);
    const std::string key(wire::XServer_readstring(in));
    if (!in.failed()) {
        values_of(client, is_game ? game_ini : player_ini).erase(key);
    }
}

void receive_limits(Client& client, wire::Message& in) {
    const int game_limit = in.s32();
    const int player_limit = in.s32();
    const std::uint32_t num_logins = in.u32();
    if (in.failed()) {
        return;
    }
    client.ini.game.limit = game_limit;
    client.ini.player.limit = player_limit;
    client.ini.num_logins = num_logins;
}

} // namespace tolvane
