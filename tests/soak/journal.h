// What the players of a soak have done, noted as it took effect.
#pragma once

#include "game/items.h"
#include "game/world/cells.h"

#include <iosfwd>
#include <map>
#include <vector>

namespace tolvane {

/// 300 ms, in frames.
inline constexpr int longest_delay = 18;

enum class Deed { build, breakage, lock, unlock, punch, world_change, leave, logout, close };

/// An edit for which its maker's inventory has been charged or credited.
struct PaidEdit {
    int frame = 0;
    std::string player;
    std::string world;
    Cell cell;
    const Item* item = nullptr; ///< The block that was placed or broken.
    bool placed = false;
    bool orphaned = false; ///< Its maker closed the window before it could be sure to have lasted.

    /// What the cell holds afterwards.
    char code() const { return placed ? item->code() : empty_code; }
};

std::ostream& operator<<(std::ostream& out, const PaidEdit& edit);

struct Journal {
    int frame = 0;
    std::map<Deed, int> deeds;
    std::vector<PaidEdit> edits; ///< Oldest first.
};

/// Marks that player's latest edits as orphaned.
void note_closing(Journal& journal, std::string_view player);

/// Whether an edit may rightly fail to last. Of two players who edit one cell, or place two locks,
/// before either can see what the other did, only one has their way. And an orphaned edit may have
/// nobody to put it back when another player stores the same row at about the same time.
bool is_contested(const Journal& journal, const PaidEdit& edit);

/// Whether nobody has edited that cell since.
bool is_latest(const Journal& journal, const PaidEdit& edit);

} // namespace tolvane
