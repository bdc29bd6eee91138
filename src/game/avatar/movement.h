// How the own avatar walks, jumps, falls and flies.
#pragma once

#include "engine/input.h"

namespace tolvane {

struct Instance;

inline constexpr Key key_left = key_of('A');
inline constexpr Key key_right = key_of('D');
inline constexpr Key key_jump = key_of('W');
inline constexpr Key key_fall = key_of('S');

/// One frame of movement among walls, by the keys, gravity, pushers and ice.
void avatar_walk(const Engine& engine, Instance& self);

/// One frame of movement through walls, though not out of the world.
void avatar_fly(const Engine& engine, Instance& self);

/// The position nearest to `position` at which `shape` is wholly inside the world.
Point kept_in_world(Point position, const Rect& shape);

} // namespace tolvane
