/*
 * Maps each thing kept about a world to a key in the section named after it. The session id and
 * the owner have fixed keys, while those of rows and signs are computed from their place. A
 * missing key has a meaning of its own, not active, not locked or an empty row, which is why
 * store_owner and store_row delete keys instead of writing empty values.
 */
#include "game/world/world_section.h"

#include "game/game.h"

namespace tolvane {
namespace {

constexpr std::string_view id_key = "id";
constexpr std::string_view owner_key = "owner";

std::string row_key(int row) {
    // The key is the row's offset, not its number: were cell_size 32, row 3 would be "96". Another
    // cell_size would leave rows already stored under keys that are no longer read.
    return std::to_string(row * cell_size);
}

std::string sign_key(Cell cell) {
    return "sign_" + block_code(cell);
}

} // namespace

std::optional<double> stored_session_id(Game& game, std::string_view world) {
    if (!shs_ini_game_exists(game.client, world, id_key)) {
        return std::nullopt;
    }
    return to_number(shs_ini_game_read(game.client, world, id_key));
}

void store_session_id(Game& game, std::string_view world, double session) {
    shs_ini_game_write(game.client, world, id_key, number_to_text(session));
}

std::string stored_owner(Game& game, std::string_view world) {
    if (!shs_ini_game_exists(game.client, world, owner_key)) {
        return {};
    }
    return to_text(shs_ini_game_read(game.client, world, owner_key));
}

void store_owner(Game& game, std::string_view world, std::string_view owner) {
    if (owner.empty()) {
        shs_ini_game_delete(game.client, world, owner_key);
    } else {
        shs_ini_game_write(game.client, world, owner_key, owner);
    }
}

RowCode stored_row(Game& game, std::string_view world, int row) {
    return row_from_text(shs_ini_game_read(game.client, world, row_key(row)).text());
}

void store_row(Game& game, std::string_view world, int row, const RowCode& code) {
    // One character outside empty_code is enough for the row to be written. An empty row is
    // deleted only if it has a key, which spares a needless deletion.
    if (row_text(code).find_first_not_of(empty_code) != std::string_view::npos) {
        shs_ini_game_write(game.client, world, row_key(row), row_text(code));
    } else if (shs_ini_game_exists(game.client, world, row_key(row))) {
        shs_ini_game_delete(game.client, world, row_key(row));
    }
}

std::string stored_sign(Game& game, std::string_view world, Cell cell) {
    return to_text(shs_ini_game_read(game.client, world, sign_key(cell)));
}

void store_sign(Game& game, std::string_view world, Cell cell, std::string_view text) {
    shs_ini_game_write(game.client, world, sign_key(cell), text);
}

void erase_sign(Game& game, std::string_view world, Cell cell) {
    shs_ini_game_delete(game.client, world, sign_key(cell));
}

} // namespace tolvane
