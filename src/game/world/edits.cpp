#include "game/world/edits.h"

#include "game/game.h"
#include "game/peer_messages.h"
#include "game/profile.h"
#include "game/world/blocks.h"
#include "game/world/world.h"
#include "game/world/world_section.h"

namespace tolvane {
namespace {

char lock_code() {
    return item_of(ItemNumber::lock).code();
}

RowCode intended_row(Game& game, const Visit& visit, int row) {
    return ledger_row_intended(visit.ledger, row, stored_row(game, *visit.world, row));
}

std::vector<Cell> locks_of(Game& game, const Visit& visit) {
    std::vector<Cell> locks;
    for (int row = 0; row < world_rows; ++row) {
        const RowCode code = intended_row(game, visit, row);
        for (int column = 0; column < world_columns; ++column) {
            if (code[column] == lock_code()) {
                locks.push_back({column, row});
            }
        }
    }
    return locks;
}

/// The row follows the message without waiting for its echo, so the edit is safe even if this is
/// the last frame that the player spends in the world, or in the game.
void store_own_edit(Game& game, Edit edit) {
    Visit& visit = *visit_shown(game);
    visit.ledger.unrelayed.push_back({edit, block_code_at(game, edit.cell)});
    store_row(game, *visit.world, edit.cell.row, intended_row(game, visit, edit.cell.row));
}

void credit_drops(Game& game, const Item& broken) {
    const Yield& yield = broken.yield;
    Random& random = game.engine.random;
    if (yield.gems > 0) {
        profile_add(game, profile::gems, random_real(random, yield.gems));
    }
    if (yield.returns) {
        profile_add(game, profile::count_of(broken), 1);
    }
    if (yield.conversion != ItemNumber::none &&
        random_int(random, 1, conversion_odds) == conversion_odds) {
        profile_add(game, profile::count_of(yield.conversion), 1);
        chat_notice(game, yield.conversion_line, green);
    }
}

/// Gives back the block that this player has just placed in `cell`, if any, because another
/// player's, placed before either saw the other's, takes its place.
void refund_displaced(Game& game, Ledger& ledger, Cell cell) {
    if (const Ledger::Entry& entry = ledger.at(cell); entry.maker == Maker::self) {
        if (const Item* item = item_by_code(entry.code)) {
            profile_add(game, profile::count_of(*item), 1);
        }
    }
}

/// Of two locks placed at once the later one counts, since its placer is the stored owner.
void displace_other_locks(Game& game, Visit& visit, Cell new_lock, Maker maker) {
    for (const Cell cell : locks_of(game, visit)) {
        if (cell != new_lock && !ledger_awaits(visit.ledger, cell)) {
            refund_displaced(game, visit.ledger, cell);
            ledger_vouch(visit.ledger, {cell, empty_code}, maker);
        }
    }
}

void accept(Game& game, Visit& visit, Edit edit, Maker maker) {
    if (edit.code == lock_code()) {
        displace_other_locks(game, visit, edit.cell, maker);
    }
    if (edit.code != empty_code) {
        refund_displaced(game, visit.ledger, edit.cell);
    }
    ledger_vouch(visit.ledger, edit, maker);
    if (visit_shown(game) == &visit) {
        block_put(game, edit.cell, edit.code);
    } else if (auto& early = visit.early_rows[edit.cell.row]) {
        (*early)[edit.cell.column] = empty_code;
    }
}

/// An edit made just as the world was locked lacks the right for some clients and not for others,
/// but it is paid for and in its maker's row. So the maker stands by it, and so does whoever finds
/// it stored. A lock does not give way, and counts only if its placer can no longer be told by
/// name.
bool stands_without_right(Game& game, Visit& visit, std::int64_t sender, Edit edit, Maker maker) {
    if (visit.ledger.at(edit.cell).code == lock_code()) {
        return false;
    }
    if (maker == Maker::self) {
        return edit.code != lock_code();
    }
    return stored_row(game, *visit.world, edit.cell.row)[edit.cell.column] == edit.code &&
           (edit.code != lock_code() || is_nameless(game, sender));
}

/// An own block is taken back. Of another's edit the stored row may yet tell, and is left to.
void refuse(Game& game, Ledger& ledger, Edit edit, Maker maker) {
    const bool own = maker == Maker::self;
    if (const Item* item = item_by_code(edit.code); item && own) {
        profile_add(game, profile::count_of(*item), 1);
    }
    if (ledger.at(edit.cell).code == lock_code()) {
        return;
    }
    if (own) {
        ledger_vouch(ledger, {edit.cell, empty_code}, maker);
    } else {
        ledger.at(edit.cell) = {};
    }
}

} // namespace

bool may_build(Game& game) {
    // The stored owner can be ahead of `access`, and everyone else goes by the stored owner.
    return game.visits.access && visit_shown(game) &&
           has_edit_right(game, game.visits.world, shs_self_playerid(game.client));
}

bool lock_exists(Game& game, const Visit& visit) {
    return !locks_of(game, visit).empty();
}

void block_create(Game& game, Cell cell, const Item& item) {
    const std::string x = number_to_text(cell.corner().x);
    const std::string y = number_to_text(cell.corner().y);
    const int object = number_of(item.block.object);
    profile_add(game, profile::blocks_placed, 1);
    peer_send(game, PeerMessage::add_block, to_builders, {x, y, object});
    debug_line(game.engine,
               "P2P sent: Create block '" + std::to_string(object) + "'at X: " + x + ", Y: " + y);
    store_own_edit(game, {cell, item.code()});
}

void block_destroy(Game& game, Cell cell) {
    const std::string x = number_to_text(cell.corner().x);
    const std::string y = number_to_text(cell.corner().y);
    const char broken = block_code_at(game, cell);
    profile_add(game, profile::blocks_broken, 1);
    peer_send(game, PeerMessage::remove_block, to_builders, {x, y});
    debug_line(game.engine, "P2P sent: Destroy block at X: " + x + ", Y: " + y);
    store_own_edit(game, {cell, empty_code});
    block_forget(game, cell, broken);
    credit_drops(game, *item_by_code(broken));
}

// Not done by every client that sees the block go: one that stood in a prompt meanwhile would
// delete the owner of the next lock, or the text of the next sign.
void block_forget(Game& game, Cell cell, char code) {
    const Visit& visit = *visit_shown(game);
    if (code == item_of(ItemNumber::sign).code()) {
        erase_sign(game, *visit.world, cell);
    } else if (code == lock_code() && !lock_exists(game, visit) &&
               !stored_owner(game, *visit.world).empty()) {
        store_owner(game, *visit.world, "");
        peer_send(game, PeerMessage::lock_owner, to_builders, {""});
    }
}

bool edit_receive(Game& game, std::int64_t sender, Edit edit) {
    // Also after leaving: until the service reports the next session, the ledger is kept up.
    Visit& visit = game.visits.current;
    if (!visit.world) {
        return false;
    }
    const bool own = sender == shs_self_playerid(game.client) && ledger_relayed(visit.ledger, edit);
    const Maker maker = own ? Maker::self : Maker::other;
    if (!has_edit_right(game, *visit.world, sender) &&
        !stands_without_right(game, visit, sender, edit, maker)) {
        refuse(game, visit.ledger, edit, maker);
        return false;
    }
    accept(game, visit, edit, maker);
    return true;
}

} // namespace tolvane
