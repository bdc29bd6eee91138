// What this client knows about a world's latest edits, and so what its stored rows ought to say.
//
// An edit travels twice: as a peer message, and inside the whole row that its maker stores in the
// same breath. Messages reach everyone in one order, so they settle what a cell holds. Rows do
// not: of two players who store one row at once, the later wipes out the other's edit. So each
// client vouches for the edits it has seen relayed, and stores the row again if it contradicts
// one. It vouches only for a while; after that the stored row alone decides, which is why all
// clients end up showing the same world whatever went wrong.
#pragma once

#include "game/world/cells.h"

#include <vector>

namespace tolvane {

/// How long after an edit its cell is vouched for: many round trips of a very bad connection.
inline constexpr int vouching_frames = 600;

struct Edit {
    Cell cell;
    char code = empty_code; ///< What the cell holds afterwards.

    bool operator==(const Edit&) const = default;
};

/// In the order of how much it is this client's business to see the edit stored.
enum class Maker { nobody, other, self };

struct Ledger {
    /// The latest relayed edit of one cell.
    struct Entry {
        Maker maker = Maker::nobody;
        char code = empty_code;
        int frames_left = 0;
    };

    struct Unrelayed {
        Edit edit;
        char before; ///< Shown until the edit comes back.
    };

    std::array<std::array<Entry, world_columns>, world_rows> entries;
    std::vector<Unrelayed> unrelayed; ///< Own edits on their way to the service, oldest first.

    Entry& at(Cell cell) { return entries[cell.row][cell.column]; }
};

/// Starts vouching for `edit`, in place of any earlier edit of its cell.
void ledger_vouch(Ledger& ledger, Edit edit, Maker maker);

/// Notes that an own edit has come back. False if no such edit was on its way.
bool ledger_relayed(Ledger& ledger, Edit edit);

/// Whether an own edit of that cell is on its way.
bool ledger_awaits(const Ledger& ledger, Cell cell);

/// Lets one frame pass for that row.
void ledger_age(Ledger& ledger, int row);

/// Stops vouching for anything but the own edits of the last `frames`.
void ledger_keep_own(Ledger& ledger, int frames);

/// The row as players see it: `stored` with every relayed edit, and without the unrelayed ones.
RowCode ledger_row_shown(const Ledger& ledger, int row, RowCode stored);

/// The row as it should be stored: `stored` with every edit, relayed or not.
RowCode ledger_row_intended(const Ledger& ledger, int row, RowCode stored);

/// Whose relayed edit `stored` contradicts; this client's if there are several.
Maker ledger_contradicted(const Ledger& ledger, int row, const RowCode& stored);

} // namespace tolvane
