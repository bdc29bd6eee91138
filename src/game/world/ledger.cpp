/*
 * Keeps two records of a world: a grid with the latest relayed edit of each cell, and a list of
 * own edits that have not come back. The row functions lay these over a stored row, and the order
 * in which they do so is what sets them apart. ledger_contradicted compares the grid alone with
 * storage, which tells a caller when the intended row needs storing.
 */
#include "game/world/ledger.h"

#include <algorithm>

namespace tolvane {
namespace {

void apply_relayed(const Ledger& ledger, int row, RowCode& code) {
    for (int column = 0; column < world_columns; ++column) {
        if (const Ledger::Entry& entry = ledger.entries[row][column];
            entry.maker != Maker::nobody) {
            code[column] = entry.code;
        }
    }
}

} // namespace

void ledger_vouch(Ledger& ledger, Edit edit, Maker maker) {
    ledger.at(edit.cell) = {maker, edit.code, vouching_frames};
}

bool ledger_relayed(Ledger& ledger, Edit edit) {
    const auto found = std::ranges::find(ledger.unrelayed, edit, &Ledger::Unrelayed::edit);
    if (found == ledger.unrelayed.end()) {
        return false;
    }
    ledger.unrelayed.erase(found);
    return true;
}

bool ledger_awaits(const Ledger& ledger, Cell cell) {
    return std::ranges::any_of(
        ledger.unrelayed, [cell](const Ledger::Unrelayed& own) { return own.edit.cell == cell; });
}

void ledger_age(Ledger& ledger, int row) {
    for (Ledger::Entry& entry : ledger.entries[row]) {
        // An entry vouched for with 600 frames is dropped on the 600th call for its row.
        if (entry.maker != Maker::nobody && --entry.frames_left == 0) {
            entry = {};
        }
    }
}

void ledger_keep_own(Ledger& ledger, int frames) {
    for (auto& row : ledger.entries) {
        for (Ledger::Entry& entry : row) {
            // With `frames` at 120, an own entry goes once fewer than 600 - 120 = 480 frames are
            // left; 480 itself stays.
            if (entry.maker != Maker::self || entry.frames_left < vouching_frames - frames) {
                entry = {};
            }
        }
    }
}

RowCode ledger_row_shown(const Ledger& ledger, int row, RowCode stored) {
    for (const auto& [edit, before] : ledger.unrelayed) {
        if (edit.cell.row == row) {
            stored[edit.cell.column] = before;
        }
    }
    // Comes last, so that a relayed edit shows even in a cell whose own edit is still on its way.
    apply_relayed(ledger, row, stored);
    return stored;
}

RowCode ledger_row_intended(const Ledger& ledger, int row, RowCode stored) {
    apply_relayed(ledger, row, stored);
    for (const auto& [edit, before] : ledger.unrelayed) {
        if (edit.cell.row == row) {
            stored[edit.cell.column] = edit.code;
        }
    }
    return stored;
}

Maker ledger_contradicted(const Ledger& ledger, int row, const RowCode& stored) {
    Maker wronged = Maker::nobody;
    for (int column = 0; column < world_columns; ++column) {
        const Ledger::Entry& entry = ledger.entries[row][column];
        // The strict comparison lets self replace other but never the reverse. A cell with an own
        // edit under way is passed over, as storage may already hold that newer code.
        if (entry.maker > wronged && entry.code != stored[column] &&
            !ledger_awaits(ledger, {column, row})) {
            wronged = entry.maker;
        }
    }
    return wronged;
}

} // namespace tolvane
