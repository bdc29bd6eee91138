/*
 * Lets scripts read, write and delete stored values by section and key. Each call joins the two
 * into one key and passes it to the store functions, which hold the values and send the changes.
 * Player calls work on the local copy without asking for a connection, whereas reading, writing
 * and deleting game values demand one. Sizes and limits are reported here but not compared.
 */
#include "core/ini.h"

#include "core/client.h"
#include "utf8/utf8.h"

namespace tolvane {
namespace {

const Value no_result;
// Reads return a reference, so the results of refused calls are constants that outlive the call.
const Value unreachable = 0;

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
    // Numbers get here through the two `exists` calls, which skip the guard above; the other calls
    // have refused them by then.
    if (part.is_text()) {
        text += part.text();
    } else {
        text += to_text(part.value());
    }
}

/// Valid until the next key is joined.
std::string_view ini_key(Client& client, const Argument& section, const Argument& key) {
    std::string& joined = client.ini.joined_key;
    joined.clear();
    append_as_text(joined, section);
    // Section "save" and key "level" become "save>level", the form in which the store functions
    // expect the key.
    joined += '>';
    append_as_text(joined, key);
    return joined;
}

std::size_t size_of(const IniStore& store) {
    std::size_t size = 0;
    for (const auto& [key, value] : store.values) {
        // Keys do not count, just values. A store with one number and the text "né" has size 8 + 2
        // = 10, although that text takes 3 bytes in UTF-8.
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
    return ini_entry(client.ini.player, ini_key(client, section, key));
}

void shs_ini_player_write(Client& client, const Argument& section, const Argument& key,
                          const Argument& value) {
    XServer_verify(client);
    if (!require_texts(client, section, key)) {
        return;
    }
    if (value.is_text()) {
        // The joined key is a view of the shared buffer in `client.ini`, so nothing on the way
        // down may join another key before this one has been used.
        XServer_ini_player_write_string(client, ini_key(client, section, key), value.text());
    } else {
        XServer_ini_player_write_real(client, ini_key(client, section, key), value.real());
    }
}

void shs_ini_player_delete(Client& client, const Argument& section, const Argument& key) {
    XServer_verify(client);
    if (require_texts(client, section, key)) {
        XServer_ini_player_delete(client, ini_key(client, section, key));
    }
}

bool shs_ini_player_exists(Client& client, const Argument& section, const Argument& key) {
    return XServer_ini_player_exists(client, ini_key(client, section, key));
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
    // The texts are checked before the connection, so a number as section or key gives the empty
    // result even when offline.
    if (!XServer_require_connection(client)) {
        return unreachable;
    }
    return ini_entry(client.ini.game, ini_key(client, section, key));
}

void shs_ini_game_write(Client& client, const Argument& section, const Argument& key,
                        const Argument& value) {
    XServer_verify(client);
    // Here the connection comes first: offline and with errors shown, the fatal error is thrown
    // before a wrong section or key is reported.
    if (!XServer_require_connection(client) || !require_texts(client, section, key)) {
        return;
    }
    if (value.is_text()) {
        XServer_ini_game_write_string(client, ini_key(client, section, key), value.text());
    } else {
        XServer_ini_game_write_real(client, ini_key(client, section, key), value.real());
    }
}

void shs_ini_game_delete(Client& client, const Argument& section, const Argument& key) {
    XServer_verify(client);
    // The reverse of the write above: with a wrong section or key the connection is not checked at
    // all.
    if (require_texts(client, section, key) && XServer_require_connection(client)) {
        XServer_ini_game_delete(client, ini_key(client, section, key));
    }
}

bool shs_ini_game_exists(Client& client, const Argument& section, const Argument& key) {
    return XServer_ini_game_exists(client, ini_key(client, section, key));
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

} // namespace tolvane
