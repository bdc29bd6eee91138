/*
 * Prepares, plays and inspects a world. Some helpers change the game directly, others go through
 * keys and clicks, and the row readers show what the actor's room or the service holds, as text
 * with one code per column. Those that send something to others settle before they return; `give`,
 * `stand` and `aim_and_click` run no frames, so their effects on other players are still to come.
 */
#include "support/scenario/building.h"

#include "game/profile.h"
#include "game/world/hud.h"
#include "game/world/rows.h"
#include "game/world/view.h"
#include "game/world/world_section.h"

namespace tolvane {

std::string row_with(int column, std::string_view blocks) {
    // Overwrites in place: "AB" at column 3 fills columns 3 and 4, and the length stays the same.
    // Blocks that run past the last column would lengthen the row.
    return std::string(world_columns, empty_code).replace(column, blocks.size(), blocks);
}

std::string row_seen(Actor& actor, int row) {
    return std::string(row_text(world_get_code(actor.game(), row)));
}

std::string row_stored(Scenario& scenario, std::string_view world, int row) {
    // The service's key is the row times the cell size, not the row number.
    const Value stored = scenario.stored(world, std::to_string(row * cell_size));
    return stored.is_missing() ? row_with(0, "") : to_text(stored);
}

void furnish(Actor& actor, Cell first, std::string_view blocks) {
    Game& game = actor.game();
    // Stores a whole row, so cells outside `blocks` become empty, whatever stood there.
    store_row(game, game.visits.world, first.row, row_from_text(row_with(first.column, blocks)));
    actor.scenario.settle();
}

std::vector<Key> keys_to_select(Actor& actor, ItemNumber item) {
    // Items count from 1, and so do pages. With 5 slots to a page, item 7 would have index 6: page
    // 2, key '2', after one press of right from page 1.
    const int index = number_of(item) - 1;
    const int page = index / inventory_slots + 1;
    const Hud& hud = instance_first(actor.engine(), obj_gui)->fields<Hud>();
    std::vector<Key> keys(std::abs(page - hud.page), hud.page < page ? Key::right : Key::left);
    keys.push_back(key_of(static_cast<char>('1' + index % inventory_slots)));
    return keys;
}

void select(Actor& actor, ItemNumber item) {
    // The keys are worked out once, before the first tap turns the page.
    for (const Key key : keys_to_select(actor, item)) {
        actor.tap(key);
    }
}

void give(Actor& actor, ItemNumber item, int count) {
    profile_add(actor.game(), profile::count_of(item), count);
}

double owned(Actor& actor, ItemNumber item) {
    return profile_number(actor.game(), profile::count_of(item));
}

void aim_and_click(Actor& actor, Cell cell) {
    // So that a cell which lies under the HUD can be clicked all the same.
    actor.engine().input.virtual_keys.clear();
    actor.machine.system.click(actor.on_screen(cell.corner() + Point{8, 8}));
}

void use(Actor& actor, ItemNumber item, Cell cell) {
    select(actor, item);
    aim_and_click(actor, cell);
    actor.scenario.settle();
}

void place(Actor& actor, ItemNumber item, Cell cell) {
    give(actor, item);
    use(actor, item, cell);
}

Instance& body_of(Actor& actor) {
    // Needs an avatar in the room, as there is after `wait_for_avatar`.
    return *avatar_find(actor.game());
}

Avatar& avatar_of(Actor& actor) {
    return body_of(actor).fields<Avatar>();
}

void stand(Actor& actor, Point position) {
    body_of(actor).move_to(position);
    avatar_of(actor).vsp = 0;
    // Brings the view along at once, because `on_screen` maps through it when the next click is
    // aimed.
    view_jump(actor.engine(), position + avatar_mask.centre());
}

std::int64_t id_of(Actor& actor) {
    return shs_self_playerid(actor.game().client);
}

void send_raw(Actor& actor, PeerMessage message, std::initializer_list<Value> values,
              std::int64_t target) {
    peer_send(actor.game(), message, target, values);
    actor.scenario.settle();
}

} // namespace tolvane
