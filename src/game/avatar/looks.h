// How any avatar is drawn: its picture, name, flag and held item.
#pragma once

#include "engine/instances.h"
#include "game/avatar/plate_stack.h"

#include <vector>

namespace tolvane {

struct Looks {
    std::string_view name;
    Color color = white;
    std::string_view country;
    std::string_view holding;
};

/// A name and flag over an avatar, waiting to be drawn over every avatar.
struct NamePlate {
    Point position; ///< The avatar's, as drawn.
    Looks looks;
    bool own = false;
    int level = 0;    ///< How many plates' heights it is lifted by.
    double width = 0; ///< Of the name as shown, measured once a frame as the plates are stacked.
};

/// The plates of the avatars drawn so far in this view. Their texts live as long as the frame.
struct NamePlates {
    std::vector<NamePlate> waiting;
    PlateStack stack;
};

/// Whether anything of the avatar, or of what floats above it, can be seen.
bool avatar_in_view(const Engine& engine, const Instance& avatar);

/// Draws the instance's current picture and the item it holds, and leaves its name plate among
/// `plates`. Allocates nothing once `plates` has grown.
void draw_avatar(Engine& engine, const Instance& avatar, const Looks& looks, bool own,
                 NamePlates& plates);

/// Draws the waiting plates and forgets them. Plates that would overlap are lifted one above the
/// other, so that the names of eight avatars standing together stay whole; of more, the own plate
/// is drawn on top.
void draw_name_plates(Engine& engine, NamePlates& plates);

/// Draws the flag of a two-letter country code; a neutral one for any other text.
void draw_flag(Engine& engine, Point corner, std::string_view country);

/// Draws the item with that key as held out; nothing if no holdable item has it.
void draw_hold(Engine& engine, std::string_view key, Point corner);

} // namespace tolvane
