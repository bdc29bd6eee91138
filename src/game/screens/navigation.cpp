/*
 * Defines the tabs from one table and the two web links from the settings. Pressing a tab only
 * sets an alarm, which gives the control time to be seen sinking; when it goes off, the tab opens
 * its room directly, without the loading screen. The tab without a room restarts the game, and
 * that is how a player logs out.
 */
#include "game/screens/navigation.h"

#include "game/art.h"
#include "game/captions.h"
#include "game/game.h"
#include "game/screens/controls.h"

namespace tolvane {
namespace {

constexpr int follow_alarm = 0;

struct Tab {
    ObjectId object;
    const char* name;
    std::string_view label;
    RoomId target; ///< None for the one that logs out.
};

constexpr Tab tabs[] = {
    {obj_button_menu_world, "obj_button_menu_world", "Worlds", rm_worlds},
    {obj_button_menu_store, "obj_button_menu_store", "Store", rm_store},
    {obj_button_menu_qr, "obj_button_menu_qr", "Quests & Rewards", rm_quests},
    {obj_button_menu_logout, "obj_button_menu_logout", "Logout", RoomId::none},
};

Object tab_object(Engine& engine, const Tab& tab) {
    Object object = control_object(engine, tab.name, spr_tab,
                                   [](Instance& self) { self.alarm[follow_alarm] = press_delay; });
    // Captures `tab` by reference, here and in the handlers below, so it must be an element of the
    // static table; a temporary would dangle.
    object.events.create = [&](Instance& self) {
        self.image_speed = 0;
        // In the store room the Store tab shows image 1 and the others image 0. Zero speed keeps
        // the image from running on.
        self.image_index = engine.room == tab.target ? 1 : 0;
    };
    object.events.alarm[follow_alarm] = [&](Instance&) {
        if (tab.target == RoomId::none) {
            game_restart(engine);
        } else {
            room_go_to(engine, tab.target);
        }
    };
    object.events.draw = [&](Instance& self) {
        // 176 is half the tab's width of 352, and the limit of 310 leaves 21 pixels on each side.
        draw_caption(engine, draw_control(engine, self) + Point{176, 64}, tab.label,
                     {.font = fnt_menu, .backing = Backing::shadow_up, .max_width = 310});
    };
    return object;
}

Object link_object(Engine& engine, std::string name, SpriteId icon, const std::string& url) {
    Object link = control_object(engine, std::move(name), icon, nullptr);
    // A link acts on release, so it has no press handler. The address is copied into the handler,
    // which can outlast the caller's string.
    link.events.left_released = [&engine, url](Instance&) { engine.host.system.open_url(url); };
    return link;
}

} // namespace

void navigation_define(Game& game) {
    Engine& engine = game.engine;
    for (const Tab& tab : tabs) {
        object_define(engine, tab.object, tab_object(engine, tab));
    }
    object_define(engine, obj_instagram,
                  link_object(engine, "obj_instagram", spr_link_social, game.settings.social_page));
    object_define(
        engine, obj_discord,
        link_object(engine, "obj_discord", spr_link_community, game.settings.community_chat));
}

} // namespace tolvane
