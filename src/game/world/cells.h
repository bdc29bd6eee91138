// The grid of a world, and the codes in which its cells are stored.
#pragma once

#include "engine/geometry.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

inline constexpr int cell_size = 32;
inline constexpr int world_columns = 44;
inline constexpr int world_rows = 22;
inline constexpr Rect world_area = Rect::sized(0, 0, 1408, 704);

/// A cell's shape, measured from its top-left corner.
inline constexpr Rect cell_box = Rect::sized(0, 0, cell_size, cell_size);

/// Always inside the world.
struct Cell {
    int column = 0;
    int row = 0;

    bool operator==(const Cell&) const = default;
    Point corner() const { return {1.0 * column * cell_size, 1.0 * row * cell_size}; }
    Point centre() const { return corner() + cell_box.centre(); }
};

/// The cell whose corner is nearest to `position`, if both lie in the world.
std::optional<Cell> cell_near(Point position);

/// The cell whose corner is nearest to `position`, among the cells of the world.
Cell cell_nearest(Point position);

/// Names a cell in stored keys: "x64y128".
std::string block_code(Cell cell);

/// One character for each cell of a row: a block's code from the catalogue, or `empty_code`.
using RowCode = std::array<char, world_columns>;

inline constexpr char empty_code = '0';

/// Reads a row of any length. What is missing, or stands for no block, is empty.
RowCode row_from_text(std::string_view text);

inline std::string_view row_text(const RowCode& code) {
    return {code.data(), code.size()};
}

} // namespace tolvane
