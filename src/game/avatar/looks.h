// How any avatar is drawn: its picture, name, flag and held item.
#pragma once

#include "engine/instances.h"

namespace tolvane {

struct Looks {
    std::string_view name;
    Color color = white;
    std::string_view country;
    std::string_view holding;
};

/// Whether anything of the avatar, or of what floats above it, can be seen.
bool avatar_in_view(const Engine& engine, const Instance& avatar);

/// Draws the instance's current picture and all that floats above it. Allocates nothing.
void draw_avatar(Engine& engine, const Instance& avatar, const Looks& looks);

/// Draws the flag of a two-letter country code; a neutral one for any other text.
void draw_flag(Engine& engine, Point corner, std::string_view country);

/// Draws the item with that key as held out; nothing if no holdable item has it.
void draw_hold(Engine& engine, std::string_view key, Point corner);

} // namespace tolvane
