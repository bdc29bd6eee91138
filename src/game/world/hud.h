// What lies over a world: touch keys, counters, the inventory and the notification box.
#pragma once

#include "engine/geometry.h"
#include "game/items.h"

#include <string>
#include <string_view>

namespace tolvane {

struct Game;

/// The inventory's panel on the GUI layer, with its page arrows.
inline constexpr Rect inventory_panel = Rect::sized(384, 624, 640, 144);

/// The variables of `obj_gui`.
struct Hud {
    static constexpr int page_count = inventory_pages;

    int page = 1;
    std::string_view item_info;
    bool item_info_hidden = true;
    std::string notification_title;
    std::string notification;
    bool notification_hidden = true;
};

/// Shows the notification box for 160 frames, in place of any other; "#" breaks the line. Does
/// nothing outside a world.
void notification_show(Game& game, std::string_view title, std::string_view text);

/// Whether a point of the GUI layer lies on something drawn over the world, which hides the world
/// there from the pointer: the chat box, a counter, a key, the inventory or the notification box.
bool hud_covers(Game& game, Point on_gui);

void hud_define(Game& game);

} // namespace tolvane
