// The local copies of the player INI and the game INI, by whole INI key: a section, ">" and a key.
// These calls check nothing but a text's length; the game goes through core/ini.h.
#pragma once

#include "core/argument.h"
#include "core/name_map.h"
#include "core/wire/frames.h"

namespace tolvane {

struct Client;

struct IniStore {
    NameMap<Value> values;
    int limit = 0; ///< The service's; the client does not enforce it.
};

struct Ini {
    IniStore player;
    IniStore game;
    std::uint32_t num_logins = 0;
    /// Scratch, with room from the start, so that reading allocates nothing.
    std::string joined_key = std::string(256, ' ');
};

/// The stored number or text; the empty text when there is none.
const Value& ini_entry(const IniStore& store, std::string_view ini_key);

/// Stores `value`, and says whether that is news to the service.
bool XShs_ini_write(IniStore& store, std::string_view ini_key, const Argument& value);

/// 0 unless a number is stored.
double XServer_ini_player_read_real(const Client& client, std::string_view ini_key);
/// Empty unless a text is stored.
std::string XServer_ini_player_read_string(const Client& client, std::string_view ini_key);
/// Whether a number is stored.
bool XServer_ini_player_isreal(const Client& client, std::string_view ini_key);
bool XServer_ini_player_exists(const Client& client, std::string_view ini_key);
/// Both store the value, and send it if it is new or different.
void XServer_ini_player_write_real(Client& client, std::string_view ini_key, double value);
void XServer_ini_player_write_string(Client& client, std::string_view ini_key,
                                     std::string_view value);
/// Tells the service whether or not the entry was there.
void XServer_ini_player_delete(Client& client, std::string_view ini_key);

// The same for the game INI.

double XServer_ini_game_read_real(const Client& client, std::string_view ini_key);
std::string XServer_ini_game_read_string(const Client& client, std::string_view ini_key);
bool XServer_ini_game_isreal(const Client& client, std::string_view ini_key);
bool XServer_ini_game_exists(const Client& client, std::string_view ini_key);
void XServer_ini_game_write_real(Client& client, std::string_view ini_key, double value);
void XServer_ini_game_write_string(Client& client, std::string_view ini_key,
                                   std::string_view value);
void XServer_ini_game_delete(Client& client, std::string_view ini_key);

/// Empties both copies, for the service to fill again on a new connection. The old ones would keep
/// entries that were deleted meanwhile, and take a write that never arrived for one already sent.
void forget_stored_values(Client& client);

void receive_ini_value(Client& client, wire::Message& in);
void receive_ini_removed(Client& client, wire::Message& in);
void receive_limits(Client& client, wire::Message& in);

} // namespace tolvane
