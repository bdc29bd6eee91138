/*
 * Each keeper reads its stored row every step, lays the ledger over it and puts the cells that
 * changed into the room. It also counts how long storage has contradicted the ledger, and stores
 * the intended row when that lasts. A second path starts with the left button held over the row:
 * an alarm later vouches for blocks that stand only in this room and stores them. Both paths write
 * through store_intended, so both depend on the ledger being up to date.
 */
#include "game/world/rows.h"

#include "game/game.h"
#include "game/world/blocks.h"
#include "game/world/edits.h"
#include "game/world/hud.h"
#include "game/world/world_section.h"

namespace tolvane {
namespace {

constexpr int save_alarm = 0;
// Serves twice: as the delay of the save alarm, and as the wait before an own contradicted edit is
// stored again.
constexpr int save_frames = 10;

/// Another player's edit is stored only when its maker has failed to, having gone.
constexpr int witness_save_frames = 60;

struct RowKeeper {
    int row = 0;
    /// The row as the ledger last showed it. Where the room differs, it holds a block that only
    /// this client has.
    RowCode code{};
    int frames_contradicted = 0;
};

void keeper_create(Game& game, Instance& self) {
    RowKeeper& keeper = self.fields<RowKeeper>();
    keeper.row = cell_nearest(self.position()).row;
    if (const Visit* visit = visit_shown(game)) {
        keeper.code = ledger_row_shown(visit->ledger, keeper.row,
                                       stored_row(game, *visit->world, keeper.row));
        world_load_code(game, keeper.row, keeper.code);
        // Laid over the room but kept out of keeper.code, so its blocks count as this client's
        // alone and keeper_save can pick them up.
        if (const auto& early = visit->early_rows[keeper.row]) {
            world_load_code(game, keeper.row, *early);
        }
    }
}

void show_changes(Game& game, RowKeeper& keeper, const RowCode& shown) {
    for (int column = 0; column < world_columns; ++column) {
        // Compares with the row last shown, not with the room. If both rows say empty, a block
        // that only this client has stays standing until its cell really changes.
        if (shown[column] != keeper.code[column]) {
            block_put(game, {column, keeper.row}, shown[column]);
        }
    }
    keeper.code = shown;
}

void store_intended(Game& game, const Visit& visit, int row) {
    // Starts from storage and not from the room, so cells the ledger knows nothing of keep what
    // others have stored.
    const RowCode stored = stored_row(game, *visit.world, row);
    const RowCode intended = ledger_row_intended(visit.ledger, row, stored);
    store_row(game, *visit.world, row, intended);
    for (int column = 0; column < world_columns; ++column) {
        if (stored[column] != intended[column]) {
            block_forget(game, {column, row}, stored[column]);
        }
    }
}

void keeper_step(Game& game, Instance& self) {
    RowKeeper& keeper = self.fields<RowKeeper>();
    Visit* visit = visit_shown(game);
    if (!visit) {
        return;
    }
    // Ageing comes first, so an edit that runs out in this frame is neither shown nor counted as
    // contradicted.
    ledger_age(visit->ledger, keeper.row);
    const RowCode stored = stored_row(game, *visit->world, keeper.row);
    show_changes(game, keeper, ledger_row_shown(visit->ledger, keeper.row, stored));

    const Maker wronged = ledger_contradicted(visit->ledger, keeper.row, stored);
    // Counts frames in a row; one frame of agreement starts it again. It carries over when the
    // wronged maker changes: after 12 frames for another player, an own edit is stored at once,
    // since 13 is past 10.
    keeper.frames_contradicted = wronged == Maker::nobody ? 0 : keeper.frames_contradicted + 1;
    if (keeper.frames_contradicted >=
            (wronged == Maker::self ? save_frames : witness_save_frames) &&
        may_store_rows(game, *visit, game.visits.access)) {
        // Gives the new row time to arrive before another try.
        keeper.frames_contradicted = 0;
        store_intended(game, *visit, keeper.row);
    }
}

/// Placing and breaking have stored themselves; this adds the blocks that only this client has.
void keeper_save(Game& game, Instance& self) {
    RowKeeper& keeper = self.fields<RowKeeper>();
    if (!may_build(game)) {
        return;
    }
    Visit& visit = *visit_shown(game);
    const RowCode present = world_get_code(game, keeper.row);
    for (int column = 0; column < world_columns; ++column) {
        if (present[column] != keeper.code[column]) {
            // Has to precede store_intended, which learns of these cells only through the ledger.
            // A cell that is empty here but filled in keeper.code is vouched for too.
            ledger_vouch(visit.ledger, {{column, keeper.row}, present[column]}, Maker::self);
        }
    }
    store_intended(game, visit, keeper.row);
}

} // namespace

RowCode world_get_code(const Game& game, int row) {
    RowCode code;
    for (int column = 0; column < world_columns; ++column) {
        code[column] = block_code_at(game, {column, row});
    }
    return code;
}

void world_load_code(Game& game, int row, const RowCode& code) {
    for (int column = 0; column < world_columns; ++column) {
        if (code[column] != empty_code) {
            block_put(game, {column, row}, code[column]);
        }
    }
}

void row_load(Game& game, int row, const RowCode& code) {
    if (visit_shown(game)) {
        world_load_code(game, row, code);
    } else {
        // Waits for keeper_create. A later row of the same number replaces this one.
        game.visits.current.early_rows[row] = code;
    }
}

void rows_define(Game& game) {
    // The mask spans one whole row, so holding the button reaches the keeper of the row under the
    // pointer.
    Object keeper{.name = "obj_save", .mask = Rect::sized(0, 0, world_area.width(), cell_size)};
    keeper.events.create = game_event(game, keeper_create);
    keeper.events.left_held = [&game](Instance& self) {
        if (game.visits.access && !hud_covers(game, pointer_on_gui(game.engine))) {
            // Set back to 10 each time, so a long drag along the row is saved once, after it ends.
            self.alarm[save_alarm] = save_frames;
        }
    };
    keeper.events.alarm[save_alarm] = game_event(game, keeper_save);
    keeper.events.step = game_event(game, keeper_step);
    object_define(game.engine, obj_save, std::move(keeper));
}

} // namespace tolvane
