#include "journal.h"

#include <algorithm>
#include <ostream>

namespace tolvane {
namespace {

/// From a press to its effect on another player's screen.
constexpr int longest_relay = 2 * longest_delay + 2;

/// For so long the rows that crossed an edit, and their repairs, may still be going round.
constexpr int longest_repair = 3 * longest_relay;

bool places_lock(const PaidEdit& edit) {
    return edit.placed && edit.item->number == ItemNumber::lock;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const PaidEdit& edit) {
    return out << "frame " << edit.frame << ": " << edit.player
               << (edit.placed ? " placed " : " broke ") << edit.item->key << " at "
               << block_code(edit.cell) << " in " << edit.world;
}

void note_closing(Journal& journal, std::string_view player) {
    for (PaidEdit& edit : journal.edits) {
        edit.orphaned |= edit.player == player && journal.frame - edit.frame <= longest_repair;
    }
}

bool is_contested(const Journal& journal, const PaidEdit& edit) {
    return std::ranges::any_of(journal.edits, [&](const PaidEdit& other) {
        const int apart = std::abs(other.frame - edit.frame);
        if (apart > longest_repair || other.player == edit.player || other.world != edit.world) {
            return false;
        }
        const bool rivals = other.cell == edit.cell || (places_lock(edit) && places_lock(other));
        return (rivals && apart <= longest_relay) ||
               (edit.orphaned && other.cell.row == edit.cell.row);
    });
}

bool is_latest(const Journal& journal, const PaidEdit& edit) {
    return std::ranges::none_of(journal.edits, [&](const PaidEdit& other) {
        return other.frame > edit.frame && other.world == edit.world && other.cell == edit.cell;
    });
}

} // namespace tolvane
