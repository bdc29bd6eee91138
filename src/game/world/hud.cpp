/*
 * Runs the controls and displays of the world room. Creating `obj_gui` initializes the world and
 * sets the alarm that later brings in the avatar and `obj_place`. Touch areas are registered as
 * virtual keys, so that touches can go through the key handlers. What is on show is kept in the
 * instance's `Hud`: the handlers and notification_show fill it in, alarms hide its texts again,
 * and hud_draw reads it. hud_covers tests the areas that hud_draw paints, so a change to the
 * layout has to be made for both.
 */
#include "game/world/hud.h"

#include "game/art.h"
#include "game/avatar/avatar.h"
#include "game/avatar/looks.h"
#include "game/captions.h"
#include "game/game.h"
#include "game/profile.h"
#include "game/world/placer.h"
#include "game/world/view.h"
#include "game/world/world.h"

#include <algorithm>

namespace tolvane {
namespace {

constexpr int plates_depth = -15;
constexpr int spawn_alarm = 0;
constexpr int item_info_alarm = 1;
constexpr int notification_alarm = 2;
constexpr int item_info_frames = 30;
constexpr int notification_frames = 160;

struct TouchKey {
    Rect area;
    Key key;
    SpriteId picture = SpriteId::none; ///< The page arrows are part of the inventory's.
};

constexpr TouchKey touch_keys[] = {
    {Rect::sized(32, 608, 128, 128), key_of('A'), spr_left},
    {Rect::sized(224, 608, 128, 128), key_of('D'), spr_right},
    {Rect::sized(1088, 608, 128, 128), key_of('S'), spr_down},
    {Rect::sized(1248, 608, 128, 128), key_of('W'), spr_up},
    {Rect::sized(1312, 16, 64, 64), Key::enter, spr_chat_send},
    {Rect::sized(1312, 112, 64, 64), Key::escape, spr_exit},
    {Rect::sized(1312, 208, 64, 64), Key::up, spr_zoom_in},
    {Rect::sized(1312, 304, 64, 64), Key::down, spr_zoom_out},
    {Rect::sized(384, 640, 64, 128), Key::left},
    {Rect::sized(960, 640, 64, 128), Key::right},
};

constexpr Color held_key_tint = rgb(190, 200, 220);

constexpr Point gems_corner{16, 192};
constexpr Point health_corner{16, 288};
constexpr Point notification_corner{464, 192};

Rect counter_area(Point corner) {
    return Rect::sized(corner.x, corner.y, 192, 64);
}

/// Slots count from 1, here and below.
Rect slot_area(int slot) {
    // Slot 1 begins at x = 480 and slot 2 at 480 + 64 = 544.
    return Rect::sized(480 + 64 * (slot - 1), 656, 64, 64);
}

Key slot_key(int slot) {
    // Slot 3 gives the key '3'. This holds for slots 1 to 9, since the key is a single digit.
    return key_of(static_cast<char>('0' + slot));
}

void hud_create(Game& game, Instance& self) {
    world_initialize(game);
    // avatar_spawn waits for this alarm, so hud_draw and hud_covers have to manage without an
    // avatar.
    self.alarm[spawn_alarm] = spawn_frames;
    std::vector<VirtualKey>& keys = game.engine.input.virtual_keys;
    for (const TouchKey& touch_key : touch_keys) {
        keys.push_back({touch_key.area, touch_key.key});
    }
    for (int slot = 1; slot <= inventory_slots; ++slot) {
        keys.push_back({slot_area(slot), slot_key(slot)});
    }
    // With no `obj_block_5` in the room, the view is left as it is.
    if (const Instance* doors = instance_first(game.engine, obj_block_5)) {
        view_jump(game.engine, doors->position() + cell_box.centre());
    }
}

void choose_slot(Game& game, Instance& self, int slot) {
    Hud& hud = self.fields<Hud>();
    // An empty slot changes nothing: the item chosen before stays selected.
    if (const Item* item = item_in_slot(hud.page, slot)) {
        hud.item_info = item->hud_text;
        hud.item_info_hidden = false;
        // Choosing again within the 30 frames sets the alarm anew, so the new text gets its full
        // time.
        self.alarm[item_info_alarm] = item_info_frames;
        placer_select(game, item->number);
    }
}

void turn_page(Hud& hud, int by) {
    // Stops at the first and last page instead of wrapping round. The placer is not told, so the
    // selected item stays selected when its page is left.
    hud.page = std::clamp(hud.page + by, 1, Hud::page_count);
}

void draw_touch_keys(Engine& engine) {
    for (const auto& [area, key, picture] : touch_keys) {
        // The tint follows the state of the key and not the touch itself.
        draw_sprite(engine, picture, 0, area.corner(),
                    {.tint = engine.input.keys.held(key) ? held_key_tint : white});
    }
}

void draw_counter(Engine& engine, SpriteId icon, Point corner, double amount) {
    draw_sprite(engine, spr_counter, 0, corner);
    draw_sprite(engine, icon, 0, corner);
    draw_caption(engine, corner + Point{80, 32}, whole_number_text(amount),
                 {.font = fnt_default, .horizontal = Align::start, .max_width = 100});
}

std::string count_text(Game& game, const Item& item) {
    // Tools show 1 without a look at the profile. For other items a count that was never stored
    // gives an empty text, which differs from a stored count of 0.
    if (item.is_tool()) {
        return "1";
    }
    const ProfileKey count = profile::count_of(item);
    return profile_has(game, count) ? whole_number_text(profile_number(game, count)) : "";
}

void draw_inventory(Game& game, int page) {
    Engine& engine = game.engine;
    draw_sprite(engine, spr_inventory, 0, inventory_panel.corner());
    std::optional<Point> selected;
    for (int slot = 1; slot <= inventory_slots; ++slot) {
        if (const Item* item = item_in_slot(page, slot)) {
            const Point corner = slot_area(slot).corner();
            draw_sprite(engine, item->sprite(), 0, corner, {.xscale = 2, .yscale = 2});
            draw_sprite(engine, spr_slot_frame, 0, corner);
            draw_caption(engine, corner + Point{32, 80}, count_text(game, *item),
                         {.font = fnt_default, .max_width = 60});
            // Matched by item and not by slot, so the mark appears only on the page that holds the
            // selected item.
            if (item->number == placer_item(game)) {
                selected = corner;
            }
        }
    }
    // Drawn after the loop, so that no later slot is painted over the mark.
    if (selected) {
        draw_sprite(engine, spr_slot_selected, 0, *selected);
    }
}

void draw_notification(Engine& engine, const Hud& hud) {
    draw_sprite(engine, spr_notification, 0, notification_corner);
    draw_caption(
        engine, {704, 224}, hud.notification_title,
        {.font = fnt_menu, .color = red, .backing = Backing::none, .vertical = Align::start});
    draw_caption(engine, {704, 272}, hud.notification,
                 {.font = fnt_default, .vertical = Align::start, .max_width = 440});
}

void hud_draw(Game& game, const Hud& hud) {
    Engine& engine = game.engine;
    draw_touch_keys(engine);
    if (!hud.item_info_hidden) {
        draw_caption(engine, {704, 580}, hud.item_info,
                     {.font = fnt_default, .backing = Backing::outline});
    }
    draw_counter(engine, spr_gem, gems_corner, profile_number(game, profile::gems));
    // Without an avatar there is no health to show, and the counter is left out.
    if (Instance* avatar = avatar_find(game)) {
        draw_counter(engine, spr_health, health_corner, avatar->fields<Avatar>().player_health);
    }
    draw_inventory(game, hud.page);
    if (!hud.notification_hidden) {
        draw_notification(engine, hud);
    }
}

} // namespace

// Replaces a notification that is still on show and gives the new one its full 160 frames. Without
// an `obj_gui` the call does nothing.
void notification_show(Game& game, std::string_view title, std::string_view text) {
    if (Instance* gui = instance_first(game.engine, obj_gui)) {
        Hud& hud = gui->fields<Hud>();
        hud.notification_title = title;
        hud.notification = text;
        hud.notification_hidden = false;
        gui->alarm[notification_alarm] = notification_frames;
    }
}

// Tells whether a point in GUI coordinates falls on a control. Hidden parts do not count, so the
// room behind them stays within reach.
bool hud_covers(Game& game, Point on_gui) {
    Instance* gui = instance_first(game.engine, obj_gui);
    if (!gui) {
        return false;
    }
    const bool on_key = std::ranges::any_of(
        touch_keys, [on_gui](const TouchKey& key) { return key.area.contains(on_gui); });
    // The area is 480 wide from x = 464, so its middle is 464 + 240 = 704, the x at which
    // draw_notification puts its texts.
    const bool on_notification =
        !gui->fields<Hud>().notification_hidden &&
        Rect::sized(notification_corner.x, notification_corner.y, 480, 160).contains(on_gui);
    // The health counter counts only while there is an avatar, just as hud_draw shows it only
    // then.
    return on_key || on_notification || chat_box_area.contains(on_gui) ||
           inventory_panel.contains(on_gui) || counter_area(gems_corner).contains(on_gui) ||
           (avatar_find(game) && counter_area(health_corner).contains(on_gui));
}

void hud_define(Game& game) {
    // Drawn over the avatars, for their name plates.
    Object gui{.name = "obj_gui", .depth = plates_depth};
    // Refers into `gui`, so every handler has to be set before `gui` is moved into object_define.
    Events& events = gui.events;
    events.draw = [&game](Instance&) { draw_name_plates(game.engine, game.plates); };
    events.create = game_event(game, hud_create);
    events.alarm[spawn_alarm] = [&game](Instance&) {
        avatar_spawn(game);
        instance_create(game.engine, obj_place, {});
    };
    events.alarm[item_info_alarm] = [](Instance& self) {
        self.fields<Hud>().item_info_hidden = true;
    };
    events.alarm[notification_alarm] = [](Instance& self) {
        self.fields<Hud>().notification_hidden = true;
    };
    events.key_pressed = {
        {Key::right, [](Instance& self) { turn_page(self.fields<Hud>(), 1); }},
        {Key::left, [](Instance& self) { turn_page(self.fields<Hud>(), -1); }},
        {Key::escape, [&game](Instance&) { world_leave(game); }},
    };
    for (int slot = 1; slot <= inventory_slots; ++slot) {
        // `slot` is captured by value, because the loop variable is gone by the time the key is
        // pressed.
        events.key_pressed.push_back(
            {slot_key(slot), [&game, slot](Instance& self) { choose_slot(game, self, slot); }});
    }
    // Kept apart from the draw event with its name plates, since the controls are laid out in the
    // GUI coordinates that hud_covers takes.
    events.draw_gui = [&game](Instance& self) { hud_draw(game, self.fields<Hud>()); };
    object_define(game.engine, obj_gui, std::move(gui));
}

} // namespace tolvane
