/*
 * Follows the player from session to session. Requests queue up, and each report from the service
 * makes the oldest one current. The world being left is repaired at that moment and then kept as a
 * parting, which visits_step looks at once more before dropping it.
 */
#include "game/world/visits.h"

#include "game/game.h"
#include "game/world/world_section.h"

namespace tolvane {
namespace {

/// A report that waited longer than this, behind a prompt for instance, finds the ledger outdated.
constexpr std::int64_t last_repair_milliseconds = 5000;

/// By then the rows that crossed an edit have arrived. Whoever has edited its cell since vouches
/// for much longer, and so has the last word.
constexpr std::int64_t last_look_milliseconds = 1500;
constexpr int last_edit_frames = 120;

void store_contradicted_rows(Game& game, const Visit& visit, bool access) {
    if (!may_store_rows(game, visit, access)) {
        return;
    }
    for (int row = 0; row < world_rows; ++row) {
        const RowCode stored = stored_row(game, *visit.world, row);
        // Only contradicted rows are written, since each write replaces a whole row and could wipe
        // out someone's fresh edit.
        if (ledger_contradicted(visit.ledger, row, stored) != Maker::nobody) {
            store_row(game, *visit.world, row, ledger_row_intended(visit.ledger, row, stored));
        }
    }
}

void session_changed(Game& game, double session) {
    Visits& visits = game.visits;
    // A report that nothing was requested for is ignored; there would be no visit to move to.
    if (visits.requested.empty()) {
        return;
    }
    const std::int64_t waited =
        clock_milliseconds(game.engine) - visits.requested.front().requested_at;
    if (visits.current.world && waited < last_repair_milliseconds) {
        // By now every edit that one of this client's rows may have wiped out has been relayed.
        store_contradicted_rows(game, visits.current, game.visits.access);
        // Follows the repair above, which still needs the edits of others. What remains for the
        // last look is the player's own edits of the last 120 frames.
        ledger_keep_own(visits.current.ledger, last_edit_frames);
        // The access is copied along because the shared flag goes on to describe the next world.
        visits.partings.push_back(
            {std::move(visits.current), clock_milliseconds(game.engine), game.visits.access});
    }
    visits.current = std::move(visits.requested.front());
    visits.requested.pop_front();
    if (visits.current.world) {
        store_session_id(game, *visits.current.world, session);
    }
}

} // namespace

void visit_request(Game& game, std::optional<std::string> world) {
    game.visits.requested.push_back(
        {.world = std::move(world), .requested_at = clock_milliseconds(game.engine)});
}

Visit* visit_shown(Game& game) {
    Visits& visits = game.visits;
    // The screen runs ahead of the service, so the newest request counts here. visit_ongoing takes
    // the opposite side: it gives nothing while any request is unanswered.
    Visit& latest = visits.requested.empty() ? visits.current : visits.requested.back();
    const bool staying = game.engine.room == rm_world && game.engine.next_room == RoomId::none;
    return staying && latest.world ? &latest : nullptr;
}

Visit* visit_ongoing(Game& game) {
    Visits& visits = game.visits;
    return visits.requested.empty() && visits.current.world ? &visits.current : nullptr;
}

bool may_store_rows(Game& game, const Visit& visit, bool access) {
    // The world is tested first, as the menus' visit has none to look up an owner for.
    return visit.world && (access || stored_owner(game, *visit.world).empty());
}

void visits_step(Game& game) {
    std::deque<Parting>& partings = game.visits.partings;
    if (partings.empty()) {
        return;
    }
    const std::int64_t waited = clock_milliseconds(game.engine) - partings.front().left_at;
    // Partings are in order of leaving, so if the first is not due, none is. One is handled per
    // call: after 1500 to 4999 milliseconds it is repaired and dropped, from 5000 on only dropped.
    if (waited >= last_look_milliseconds) {
        if (waited < last_repair_milliseconds) {
            store_contradicted_rows(game, partings.front().visit, partings.front().access);
        }
        partings.pop_front();
    }
}

void visits_end(Game& game) {
    if (const Visit* visit = visit_shown(game)) {
        // Writes at once, without the frames of waiting that a row keeper allows.
        store_contradicted_rows(game, *visit, game.visits.access);
    }
}

void visits_define(Game& game) {
    game.engine.scripts.define(scr_session_changed,
                               {"session_changed", [&game](std::span<const Value> arguments) {
                                    // The session is the script's first argument, so a call must
                                    // bring at least one.
                                    session_changed(game, arguments.front().real());
                                    return Value{};
                                }});
}

} // namespace tolvane
