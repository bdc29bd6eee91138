#include "game/world/view.h"

#include "game/world/cells.h"

#include <algorithm>

namespace tolvane {
namespace {

/// The view is twice as wide as high at every zoom. A port of that shape which fills the picture
/// sticks out of it on both sides.
constexpr Rect port{-64, 0, 1472, 768};

constexpr double starting_width = 960;
constexpr double widest = 1200;
constexpr double narrowest = 320;
constexpr double zoom_step = 14.08;

/// The part of the picture that the HUD leaves free. The world's edges come no further in.
constexpr Rect clearing{216, 200, 1296, 564};
constexpr Point resting_point{704, 420};

/// The share of the remaining way that the view goes in a frame.
constexpr double glide = 0.14;

/// Where the view's corner must lie for `point` of the room to show at `place` in the picture.
Point corner_showing(const Rect& area, Point point, Point place) {
    return point - (map_point(place, port, area) - area.corner());
}

void move_towards(Rect& area, Point focus, double share) {
    const Point wanted = corner_showing(area, focus, resting_point);
    const Point least = corner_showing(area, world_area.corner(), clearing.corner());
    const Point most = corner_showing(area, {world_area.right, world_area.bottom},
                                      {clearing.right, clearing.bottom});
    const auto approach = [share](double now, double goal, double low, double high) {
        return std::clamp(now + (std::clamp(goal, low, high) - now) * share, low, high);
    };
    area = Rect::sized(approach(area.left, wanted.x, least.x, most.x),
                       approach(area.top, wanted.y, least.y, most.y), area.width(), area.height());
}

/// What shows at the resting point stays there.
void widen(Rect& area, double by) {
    const Point pivot = map_point(resting_point, port, area);
    const Rect resized = Rect::sized(0, 0, area.width() + by, area.height() + by / 2);
    area = resized.moved(corner_showing(resized, pivot, resting_point));
}

} // namespace

View view_at_start() {
    return {.visible = true,
            .area = Rect::sized(0, 0, starting_width, starting_width / 2),
            .port = port};
}

void view_zoom_out(Engine& engine) {
    if (Rect& area = engine.views[0].area; area.width() < widest) {
        widen(area, zoom_step);
    }
}

void view_zoom_in(Engine& engine) {
    if (Rect& area = engine.views[0].area; area.width() > narrowest) {
        widen(area, -zoom_step);
    }
}

void view_follow(Engine& engine, Point focus) {
    // Zoomed in, a fall crosses the picture so fast that the view must follow more closely.
    Rect& area = engine.views[0].area;
    move_towards(area, focus, glide * starting_width / area.width());
}

void view_jump(Engine& engine, Point focus) {
    move_towards(engine.views[0].area, focus, 1);
}

} // namespace tolvane
