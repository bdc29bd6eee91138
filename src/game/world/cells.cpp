/*
 * Converts between room positions, cells and the text in which rows are stored. Both position
 * lookups round to the nearest grid line, but cell_near refuses a result outside the world where
 * cell_nearest clamps it.
 */
#include "game/world/cells.h"

#include "game/items.h"
#include "utf8/utf8.h"

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

double nearest_line(double coordinate) {
    return std::floor(coordinate / cell_size + 0.5);
}

int nearest_line_below(double coordinate, int limit) {
    return to_int(std::clamp(nearest_line(coordinate), 0.0, limit - 1.0)).value_or(0);
}

/// Every row is read every frame, which is too often to search the catalogue for each cell.
bool is_block_code(char32_t character) {
    static const auto codes = [] {
        std::array<bool, 128> table{};
        for (const Item& item : item_catalogue()) {
            if (!item.is_tool()) {
                table[static_cast<std::size_t>(item.code())] = true;
            }
        }
        return table;
    }();
    // The size is tested first, since a character of 128 or more has no entry in the table.
    return character < codes.size() && codes[character];
}

} // namespace

std::optional<Cell> cell_near(Point position) {
    const auto column = to_int(nearest_line(position.x), 0, world_columns - 1);
    const auto row = to_int(nearest_line(position.y), 0, world_rows - 1);
    // Both kinds of test are needed: x = 1400 lies in the world but rounds to column 44, while x =
    // -10 rounds to column 0 but lies outside.
    if (!column || !row || !world_area.contains(position)) {
        return std::nullopt;
    }
    return Cell{*column, *row};
}

Cell cell_nearest(Point position) {
    return {nearest_line_below(position.x, world_columns),
            nearest_line_below(position.y, world_rows)};
}

std::string block_code(Cell cell) {
    return "x" + number_to_text(cell.corner().x) + "y" + number_to_text(cell.corner().y);
}

RowCode row_from_text(std::string_view text) {
    RowCode code;
    std::size_t offset = 0;
    for (char& cell : code) {
        // One character fills one cell however many bytes it takes, so an unknown one does not
        // shift the cells after it.
        const char32_t character = offset < text.size() ? utf8_next(text, offset) : U'\0';
        cell = is_block_code(character) ? static_cast<char>(character) : empty_code;
    }
    return code;
}

} // namespace tolvane
