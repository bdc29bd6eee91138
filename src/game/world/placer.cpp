/*
 * Snaps the cursor to the grid each step and turns a left press into building. The step moves the
 * instance first, then press takes the cell from its position and passes it on to sign editing or
 * to use_item. A press has to get past the HUD, the right to build, the cooldown and any own edit
 * of that cell still on its way. While a key is held the cursor stays put and nothing is placed or
 * broken.
 */
#include "game/world/placer.h"

#include "game/art.h"
#include "game/game.h"
#include "game/peer_messages.h"
#include "game/profile.h"
#include "game/world/blocks.h"
#include "game/world/edits.h"
#include "game/world/hud.h"
#include "game/world/world_section.h"

namespace tolvane {
namespace {

constexpr int placer_depth = -20;
constexpr int cooldown_alarm = 0;
// Only breaking a block starts this wait, yet it holds up placing as well. The wrench ignores it.
constexpr int cooldown_frames = 30;
constexpr Point pointer_offset{8, 8};

struct Placer {
    ItemNumber item = ItemNumber::fist;
};

bool is_cooling(const Instance& placer) {
    return placer.alarm[cooldown_alarm] > 0;
}

// Takes one off the player's count without looking at it, so the caller must have found it above
// zero.
void place_block(Game& game, Cell cell, const Item& item) {
    block_create(game, cell, item);
    profile_add(game, profile::count_of(item), -1);
}

void place_lock(Game& game, const Visit& visit, Cell cell) {
    // Tested before anything is stored, so a refused lock changes no owner and costs no item.
    if (lock_exists(game, visit)) {
        chat_write(game, "System", red, "You can have only one lock per world!", green);
        return;
    }
    store_owner(game, *visit.world, game.identity.username);
    place_block(game, cell, item_of(ItemNumber::lock));
    peer_send(game, PeerMessage::lock_owner, to_builders, {game.identity.username});
}

void use_item(Game& game, Instance& placer, const Visit& visit, Cell cell) {
    const Item& item = item_of(placer.fields<Placer>().item);
    // A filled cell answers only to the fist: any other item leaves it as it is, so a block must
    // be broken before another can take its place.
    if (block_at(game, cell)) {
        if (item.number == ItemNumber::fist) {
            block_destroy(game, cell);
            placer.alarm[cooldown_alarm] = cooldown_frames;
        }
    } else if (!item.is_tool() && profile_number(game, profile::count_of(item)) > 0) {
        if (item.number == ItemNumber::lock) {
            place_lock(game, visit, cell);
        } else {
            place_block(game, cell, item);
        }
    }
}

/// Asks for a new text for the sign at `point`. False if there is no sign.
bool edit_sign_at(Game& game, Point point) {
    const Instance* sign = collision_at(game.engine, point, obj_block_6);
    if (!sign) {
        return false;
    }
    // The text is stored under the sign's own cell, not under the point that found it.
    const Cell cell = cell_nearest(sign->position());
    const std::string text = stored_sign(game, game.visits.world, cell);
    const auto shown = [](std::string_view answer) {
        return ChatShown{.name = std::string(sign_name), .text = std::string(answer)};
    };
    // No answer, or one equal to the old text, stores nothing.
    if (const auto answer = chat_line_prompt(game, "Edit sign text", text, shown);
        answer && *answer != text) {
        store_sign(game, game.visits.world, cell, *answer);
    }
    return true;
}

void press(Game& game, Instance& self, const Visit& visit) {
    const Cell cell = cell_nearest(self.position());
    // With a key held the cursor has not followed the pointer, so its cell is not what the player
    // points at.
    const bool aimed = !game.engine.input.keys.any_held();
    if (!may_build(game)) {
        chat_notice(game, "No access to modify this world!", red);
    } else if (self.fields<Placer>().item == ItemNumber::wrench) {
        // The cursor's cell is tried first and the pointer's exact place second. Finding a sign
        // ends the search even if its text is left alone, so one press never prompts twice. With a
        // key held only the pointer counts.
        if (!(aimed && edit_sign_at(game, cell.centre()))) {
            edit_sign_at(game, pointer_in_room(game.engine));
        }
    } else if (aimed && !is_cooling(self) && !ledger_awaits(visit.ledger, cell)) {
        use_item(game, self, visit, cell);
    }
}

// The press is taken here, not in a pointer event: a finger lands where the placer has not been
// yet, and only now are the stored rows up to date.
void placer_step(Game& game, Instance& self) {
    const Input& input = game.engine.input;
    const Point pointer = pointer_in_room(game.engine);
    const bool over_world =
        world_area.contains(pointer) && !hud_covers(game, pointer_on_gui(game.engine));
    if (!input.keys.any_held()) {
        if (over_world) {
            // Must happen before the press below, which reads the cell from this position.
            self.move_to(cell_nearest(pointer - pointer_offset).corner());
        }
        self.visible = over_world;
    }
    if (const Visit* visit = visit_shown(game);
        visit && input.buttons.pressed(Button::left) && over_world) {
        press(game, self, *visit);
    }
    // Frame 0 marks the cooldown and frame 1 readiness; image_speed is zero from creation on, so
    // the choice made here is what shows.
    self.image_index = is_cooling(self) ? 0 : 1;
}

} // namespace

ItemNumber placer_item(const Game& game) {
    Instance* placer = instance_first(game.engine, obj_place);
    return placer ? placer->fields<Placer>().item : ItemNumber::none;
}

void placer_select(Game& game, ItemNumber item) {
    if (Instance* placer = instance_first(game.engine, obj_place)) {
        placer->fields<Placer>().item = item;
    }
}

void placer_define(Game& game) {
    Object placer{
        .name = "obj_place", .sprite = spr_place, .mask = cell_box, .depth = placer_depth};
    placer.events.create = [](Instance& self) { self.image_speed = 0; };
    placer.events.step = game_event(game, placer_step);
    object_define(game.engine, obj_place, std::move(placer));
}

} // namespace tolvane
