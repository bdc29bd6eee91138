/*
 * Maps the game's profile keys onto the service's player INI; each call goes straight to that INI,
 * with no copy kept here.
 */
#include "game/profile.h"

#include "game/game.h"

namespace tolvane {

bool profile_has(Game& game, ProfileKey key) {
    return shs_ini_player_exists(game.client, key.section, key.name);
}

double profile_number(Game& game, ProfileKey key) {
    return to_number(shs_ini_player_read(game.client, key.section, key.name));
}

std::string profile_text(Game& game, ProfileKey key) {
    return to_text(shs_ini_player_read(game.client, key.section, key.name));
}

void profile_write(Game& game, ProfileKey key, const Value& value) {
    shs_ini_player_write(game.client, key.section, key.name, value);
}

void profile_add(Game& game, ProfileKey key, double amount) {
    // A read followed by a write. A missing key reads as 0, so adding 3 creates it with 3.
    profile_write(game, key, profile_number(game, key) + amount);
}

void profile_erase(Game& game, ProfileKey key) {
    shs_ini_player_delete(game.client, key.section, key.name);
}

} // namespace tolvane
