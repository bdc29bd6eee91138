/*
 * Keeps three copies of the stored values in step: the tables in memory, the store, and what the
 * clients hold. A client's change is parsed and checked, then applied to the table, then written
 * to the store, and a change of the game INI is last of all sent out to the peers. A refused write
 * is answered with the entry as the table has it, which puts the client's own copy right. Logins
 * share one built copy of the game INI, which lasts until the next published change.
 */
#include "service/ini.h"

#include "service/hub.h"
#include "service/send.h"
#include "service/text.h"
#include "utf8/utf8.h"

#include <algorithm>
#include <limits>

namespace tolvane::service {
namespace {

using wire::ToClient;

// Pairs the two message ids of one INI, so that the same functions can write entries of either.
struct IniMessages {
    ToClient value;
    ToClient removed;
};

constexpr std::string_view system_prefix = "system>";
constexpr IniMessages game_messages{ToClient::game_ini_value, ToClient::game_ini_removed};
constexpr IniMessages player_messages{ToClient::player_ini_value, ToClient::player_ini_removed};

/// Writes, with `add`, the value of `key`, or with a null `value` that there is none.
template <typename Add>
void write_entry(IniMessages messages, std::string_view key, const Value* value, const Add& add) {
    if (value) {
        add(messages.value, {Record{key, value}});
    } else {
        add(messages.removed, {String{key}});
    }
}

/// Tells the client the value of `key`, or with a null `value` that there is none.
void send_entry(Peer& peer, IniMessages messages, std::string_view key, const Value* value) {
    write_entry(messages, key, value,
                [&peer](ToClient id, Fields fields) { send(peer, id, fields); });
}

// Text and numbers keep their kind in the store. A NaN comes back as a missing value, which `fill`
// turns into a NaN again.
Store::Parameter to_store(const Value& value) {
    return value.is_text() ? Store::Parameter(value.text()) : Store::Parameter(value.real());
}

// Needs the key in column 0 and the value in column 1, so the queries must select them in that
// order.
void fill(ValueTable& table, const std::vector<Store::Row>& entries) {
    for (const Store::Row& entry : entries) {
        // SQLite keeps a NaN as NULL.
        table.set(entry[0].text(),
                  entry[1].is_missing() ? std::numeric_limits<double>::quiet_NaN() : entry[1]);
    }
}

// Matches the exact spelling only. "System >news" is guarded against changes, but does not count
// as a system key for reading before login.
bool is_system_key(std::string_view key) {
    return key.starts_with(system_prefix);
}

/// A client may read "System >" as "system>", so such a section is guarded as that one is.
bool is_guarded_key(std::string_view key) {
    // For "System >news" the section is "System ", squeezed to "system", so the key is guarded. A
    // key without '>' is all section, fails the size comparison below, and stays open to every
    // player.
    const std::string_view section = key.substr(0, key.find('>'));
    std::string squeezed = lower_case(section);
    std::erase_if(squeezed, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    return section.size() < key.size() && squeezed == "system";
}

/// Every client keeps what it is sent, so a text that some could not show is never stored.
bool is_storable(std::string_view key, const Value& value) {
    return is_utf8(key) && (!value.is_text() || is_utf8(value.text()));
}

// Before login, an accepted peer sees the system entries and nothing else.
bool may_read(const Peer& peer, std::string_view key) {
    return peer.player || (peer.accepted && is_system_key(key));
}

bool may_change(const Peer& peer, std::string_view key) {
    return peer.player && (peer.player->moderator || !is_guarded_key(key));
}

// A peer that may not read the key is told that there is no value, whether or not one exists.
void refuse_game_change(Hub& hub, Peer& peer, std::string_view key) {
    send_entry(peer, game_messages, key, may_read(peer, key) ? hub.game_ini.find(key) : nullptr);
}

/// The change is built once, and held once however many are sent it.
void publish_game_change(Hub& hub, std::string_view key) {
    // Queues that still hold the old frames share their ownership, so dropping them here takes
    // nothing from a client.
    hub.game_ini_frames.reset();
    // The table must have been changed by now: what it holds for the key decides between a value
    // and a removal.
    const Value* value = hub.game_ini.find(key);
    SharedFrameWriter change;
    write_entry(game_messages, key, value,
                [&change](ToClient id, Fields fields) { change.add(id, fields); });
    const std::shared_ptr<const Frames> frames = change.finish(hub.queues);
    for (auto& [connection, peer] : hub.peers) {
        // A copy outlives its login, and the next login brings only the entries that are left.
        if (may_read(peer, key) || (peer.holds_game_ini && !value)) {
            send(peer, frames);
        }
    }
}

} // namespace

void load_game_ini(Hub& hub) {
    fill(hub.game_ini, hub.store.rows("SELECT key, value FROM game_ini"));
    if (hub.settings.news) {
        // Set after the rows are loaded, so the setting wins over a stored value. It is not
        // written to the store.
        hub.game_ini.set("system>news", *hub.settings.news);
    }
    if (hub.settings.min_version) {
        hub.game_ini.set("system>version", *hub.settings.min_version);
    }
}

void send_system_section(Hub& hub, Peer& peer) {
    // The table is in key order, so the entries with the prefix lie together and the first other
    // key ends the loop.
    for (auto entry = hub.game_ini.lower_bound(system_prefix);
         entry != hub.game_ini.end() && is_system_key(entry->first); ++entry) {
        send_entry(peer, game_messages, entry->first, &entry->second);
    }
}

void send_game_ini(Hub& hub, Peer& peer) {
    // Outlasts the login, so that `publish_game_change` still sends this peer the removals.
    peer.holds_game_ini = true;
    if (!hub.game_ini_frames) {
        SharedFrameWriter all;
        for (const auto& [key, value] : hub.game_ini) {
            all.add(game_messages.value, {Record{key, &value}});
        }
        hub.game_ini_frames = all.finish(hub.queues);
    }
    send(peer, hub.game_ini_frames);
}

void load_player_ini(Hub& hub, Player& player) {
    if (player.account) {
        fill(player.ini, hub.store.rows("SELECT key, value FROM player_ini WHERE account = ?",
                                        {*player.account}));
    }
    for (const auto& [key, value] : player.ini) {
        send_entry(player.peer, player_messages, key, &value);
    }
}

void receive_game_ini_write(Hub& hub, Peer& peer, wire::Message& in) {
    const wire::Variable entry = wire::read_variable(in, peer.inbox, wire::Scope::game_ini);
    if (in.failed()) {
        return;
    }
    // `set` comes last because it changes the table: a write that fails an earlier check never
    // reaches it. It is also what applies the size limit.
    if (!may_change(peer, entry.name) || !is_storable(entry.name, entry.value) ||
        !hub.game_ini.set(entry.name, entry.value, hub.settings.limits.game_ini)) {
        return refuse_game_change(hub, peer, entry.name);
    }
    // Stored before it is published. If the store throws, no client has been told of the change.
    hub.store.write("REPLACE INTO game_ini VALUES (?, ?)", {entry.name, to_store(entry.value)});
    publish_game_change(hub, entry.name);
}

void receive_game_ini_delete(Hub& hub, Peer& peer, wire::Message& in) {
    const std::string_view key = wire::XServer_readstring(in);
    if (in.failed()) {
        return;
    }
    if (!may_change(peer, key) || !is_utf8(key)) {
        return refuse_game_change(hub, peer, key);
    }
    // Deleting a key that does not exist is no error: the removal is still announced.
    hub.game_ini.erase(key);
    hub.store.write("DELETE FROM game_ini WHERE key = ?", {key});
    publish_game_change(hub, key);
}

void receive_player_ini_write(Hub& hub, Player& player, wire::Message& in) {
    const wire::Variable entry =
        wire::read_variable(in, player.peer.inbox, wire::Scope::player_ini);
    if (in.failed()) {
        return;
    }
    // There is no check of permission, since the table is the player's own. An accepted write gets
    // no answer, as the client already has the value.
    if (!is_storable(entry.name, entry.value) ||
        !player.ini.set(entry.name, entry.value, hub.settings.limits.player_ini)) {
        send_entry(player.peer, player_messages, entry.name, player.ini.find(entry.name));
    } else if (player.account) {
        // A guest's change stays in the table in memory.
        hub.store.write("REPLACE INTO player_ini VALUES (?, ?, ?)",
                        {*player.account, entry.name, to_store(entry.value)});
    }
}

void receive_player_ini_delete(Hub& hub, Player& player, wire::Message& in) {
    const std::string_view key = wire::XServer_readstring(in);
    if (in.failed()) {
        return;
    }
    // Nothing is refused here, so the client gets no answer.
    player.ini.erase(key);
    if (player.account) {
        hub.store.write("DELETE FROM player_ini WHERE account = ? AND key = ?",
                        {*player.account, key});
    }
}

} // namespace tolvane::service
