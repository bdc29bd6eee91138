#include "bot.h"

#include "game/avatar/movement.h"
#include "game/world/blocks.h"
#include "support/scenario/building.h"

#include <cstdio>
#include <utility>

namespace tolvane {
namespace {

// So small that edits meet in one row all the time, and in one cell now and then.
constexpr Cell site_first{14, floor_row - 3};
constexpr Cell site_last{29, floor_row};

bool one_in(Random& chance, int cases) {
    return random_int(chance, 1, cases) == 1;
}

} // namespace

Bot::Bot(Actor& player, Journal& shared, std::uint64_t seed)
    : actor(player), name(player.game().identity.username), journal(shared), chance{seed},
      last_room(player.room()) {}

void Bot::play(Mood mood) {
    if (plan.empty()) {
        decide(mood);
    }
    if (!plan.empty() && --plan.front().pause <= 0) {
        take_first(plan)->act();
    }
}

bool Bot::at_rest() {
    return plan.empty() && actor.running() && avatar_find(actor.game());
}

void Bot::decide(Mood mood) {
    actor.scenario.service.set_delay(actor.machine.network, random_int(chance, 0, longest_delay),
                                     &chance);
    if (!actor.running()) {
        then(30, [this] { actor.launch(); });
    } else if (actor.room() == rm_login) {
        click(obj_button_login);
        then(3 * longest_delay, [] {});
    } else if (actor.room() == rm_worlds) {
        if (mood == Mood::restless && one_in(chance, 3)) {
            click(obj_button_menu_logout);
        } else {
            actor.machine.dialogs.prompt_answers = {any_world()};
            click(obj_textbox_world_name);
            click(obj_button_world_enter);
        }
        then(20, [] {});
    } else if (mood != Mood::idle && avatar_find(actor.game())) {
        pass_time();
        if (mood == Mood::restless && one_in(chance, 25)) {
            depart();
        }
    }
}

void Bot::pass_time() {
    then(random_int(chance, 2, 20), [] {});
    const Instance* lock = instance_first(actor.engine(), obj_block_2);
    const int roll = random_int(chance, 1, 100);
    if (lock && roll <= 30) {
        // Soon, since nobody else can build meanwhile.
        use_on(ItemNumber::fist, cell_nearest(lock->position()));
    } else if (roll <= 3) {
        use_on(ItemNumber::lock, any_cell());
    } else if (roll <= 50) {
        use_on(random_pick(chance, std::span(soak_blocks).subspan(1)), any_cell());
    } else if (roll <= 85) {
        use_on(ItemNumber::fist, any_cell());
    } else if (roll <= 95) {
        fight();
    } else {
        walk(one_in(chance, 2) ? key_left : key_right);
    }
}

void Bot::tap(Key key) {
    then(2, [this, key] { actor.machine.system.tap(key); });
}

void Bot::click(ObjectId object) {
    then(3, [this, object] {
        if (const Instance* target = instance_first(actor.engine(), object)) {
            const Point middle = instance_bounds(actor.engine(), *target)->centre();
            actor.machine.system.click(actor.on_screen(middle));
        }
    });
}

void Bot::choose(ItemNumber item) {
    for (const Key key : keys_to_select(actor, item)) {
        tap(key);
    }
}

void Bot::use_on(ItemNumber item, Cell cell) {
    choose(item);
    then(2, [this, cell] { aim_and_click(actor, cell); });
}

Cell Bot::any_cell() {
    return {random_int(chance, site_first.column, site_last.column),
            random_int(chance, site_first.row, site_last.row)};
}

/// An owner goes back, or the world might stay locked for good.
std::string Bot::any_world() {
    for (const std::string_view world : soak_worlds) {
        if (actor.scenario.stored(world, "owner") == Value(name)) {
            return std::string(world);
        }
    }
    return std::string(random_pick(chance, soak_worlds));
}

void Bot::walk(Key direction) {
    tap(key_jump);
    then(1, [this, direction] { actor.machine.system.key_down(direction); });
    then(20, [this, direction] { actor.machine.system.key_up(direction); });
}

void Bot::fight() {
    const Point here = body_of(actor).position();
    if (const Instance* rival = instance_first(actor.engine(), obj_other_player)) {
        walk(rival->x < here.x ? key_left : key_right);
        choose(ItemNumber::fist);
        click(obj_other_player);
    }
}

/// In the very frame after the last deed, when an edit is most easily lost.
void Bot::depart() {
    ScriptedSystem& system = actor.machine.system;
    const int way = random_int(chance, 1, 3);
    if (way == 1) {
        actor.machine.dialogs.prompt_answers = {"/enter " + any_world()};
        then(1, [&system] { system.tap(Key::enter); });
    } else if (way == 2) {
        then(1, [&system] { system.tap(Key::escape); });
    } else {
        then(1, [&system] { system.close_window(); });
    }
    then(5, [] {});
}

void Bot::observe() {
    for (const std::string& line : std::exchange(actor.machine.system.debug_lines, {})) {
        note_edit(line);
    }
    note_room();
    note_health();
}

void Bot::note_edit(const std::string& debug_line) {
    PaidEdit edit{.frame = journal.frame, .player = name, .world = last_world};
    Point corner;
    int object = 0;
    if (std::sscanf(debug_line.c_str(), "P2P sent: Create block '%d'at X: %lf, Y: %lf", &object,
                    &corner.x, &corner.y) == 3) {
        edit.item = item_by_object(ObjectId{object});
        edit.placed = true;
    } else if (std::sscanf(debug_line.c_str(), "P2P sent: Destroy block at X: %lf, Y: %lf",
                           &corner.x, &corner.y) == 2) {
        // It stands until the edit comes back.
        edit.item = item_by_code(block_code_at(actor.game(), cell_nearest(corner)));
    }
    if (!edit.item) {
        return;
    }
    edit.cell = cell_nearest(corner);
    journal.edits.push_back(edit);
    if (edit.item->number == ItemNumber::lock) {
        ++journal.deeds[edit.placed ? Deed::lock : Deed::unlock];
    } else {
        ++journal.deeds[edit.placed ? Deed::build : Deed::breakage];
    }
}

void Bot::note_room() {
    const RoomId room = actor.running() ? actor.room() : RoomId::none;
    if (room == rm_loading) {
        return;
    }
    const RoomId before = std::exchange(last_room, room);
    journal.deeds[Deed::leave] += before == rm_world && room == rm_worlds;
    journal.deeds[Deed::logout] += before == rm_worlds && room == rm_login;
    if (before == rm_world && room == RoomId::none) {
        ++journal.deeds[Deed::close];
        note_closing(journal, name);
    } else if (room == rm_world) {
        const std::string& world = actor.game().visits.world;
        journal.deeds[Deed::world_change] += before == rm_world && world != last_world;
        last_world = world;
    }
}

/// Only a punch leaves an avatar hurt and alive.
void Bot::note_health() {
    const bool embodied = actor.running() && avatar_find(actor.game());
    const double health = embodied ? avatar_of(actor).player_health : full_health;
    journal.deeds[Deed::punch] += health < std::exchange(last_health, health);
}

} // namespace tolvane
