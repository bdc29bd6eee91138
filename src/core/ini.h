// The values that the service stores: the player INI of this account, and the game INI that all
// players share. Reads are answered from the local copy, and only changes are sent.
#pragma once

#include "core/ini_store.h"

namespace tolvane {

// A section or key that is not a text is reported, and the call does nothing.

/// The stored number or text; the empty text when there is none. The reference follows the entry,
/// so copy the value to keep it across a write or a frame.
const Value& shs_ini_player_read(Client& client, const Argument& section, const Argument& key);
/// Stores a number or a text, and sends it if it is new or different.
void shs_ini_player_write(Client& client, const Argument& section, const Argument& key,
                          const Argument& value);
void shs_ini_player_delete(Client& client, const Argument& section, const Argument& key);
/// Here a section or key that is a number is turned into text.
bool shs_ini_player_exists(Client& client, const Argument& section, const Argument& key);
/// 8 for each number of the local copy, and its length in characters for each text.
std::size_t shs_ini_player_size(const Client& client);
int shs_ini_player_size_limit(const Client& client);

// The same for the game INI. Its read, write and delete need the connection: see
// `XServer_require_connection`. Without it a read gives 0.

const Value& shs_ini_game_read(Client& client, const Argument& section, const Argument& key);
void shs_ini_game_write(Client& client, const Argument& section, const Argument& key,
                        const Argument& value);
void shs_ini_game_delete(Client& client, const Argument& section, const Argument& key);
bool shs_ini_game_exists(Client& client, const Argument& section, const Argument& key);
std::size_t shs_ini_game_size(const Client& client);
int shs_ini_game_size_limit(const Client& client);

/// The login count that the service reported.
std::uint32_t shs_info_login_count(const Client& client);

} // namespace tolvane
