// Rooms, and the views through which they are seen.
#pragma once

#include "engine/resources.h"

#include <array>

namespace tolvane {

struct Engine;

inline constexpr int view_count = 8;

struct View {
    bool visible = false;
    Rect area = picture_area; ///< What it shows of the room.
    Rect port = picture_area; ///< Where in the picture.
};

struct Placement {
    ObjectId object;
    Point position;
};

struct Room {
    std::string name;
    std::string caption;
    double width = picture_area.width();
    double height = picture_area.height();
    Color color = black;
    SpriteId background = SpriteId::none; ///< Stretched over the room, behind every instance.
    /// With none visible, the whole room fills the picture, and that counts as view 0.
    std::array<View, view_count> views;
    /// Created in this order each time the room starts. A persistent one is left out while an
    /// instance of its kind lives.
    std::vector<Placement> placements;

    Rect area() const { return {0, 0, width, height}; }
};

/// Goes to `room` at the end of this frame; the latest request holds. An unknown room is a fatal
/// error.
void room_go_to(Engine& engine, RoomId room);

/// Goes to the room with the next higher number, if there is one.
void room_go_to_next(Engine& engine);

/// Goes to the room with the next lower number, if there is one.
void room_go_to_previous(Engine& engine);

/// Starts the current room anew at the end of this frame.
void room_restart(Engine& engine);

/// The current room. Before the first one starts, an empty room the size of the picture.
const Room& room_current(const Engine& engine);

/// The views that are drawn: the visible ones, or else one of the whole room as view 0.
std::array<View, view_count> room_views(const Engine& engine);

/// Ends the current room and starts `room`, now. Only between events.
void room_start(Engine& engine, RoomId room);

} // namespace tolvane
