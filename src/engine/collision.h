// Which instances are where. Shapes are upright rectangles.
#pragma once

#include "engine/instances.h"

namespace tolvane {

/// The scenery of a room by cell. What lies outside the room is filed in the nearest cells.
struct CollisionGrid {
    int columns = 1;
    int rows = 1;
    std::vector<std::vector<Instance*>> cells{1};
};

/// The instance's shape in the room. Nothing when it has neither a mask nor a sprite.
std::optional<Rect> instance_bounds(const Engine& engine, const Instance& instance);

/// The oldest instance of `kind` whose shape holds `point`, or null.
Instance* collision_at(const Engine& engine, Point point, ObjectId kind);

/// The oldest instance of `kind`, other than `except`, whose shape overlaps `area`, or null.
Instance* collision_in(const Engine& engine, const Rect& area, ObjectId kind,
                       const Instance* except = nullptr);

/// The oldest instance of `kind` that `instance` would overlap if it were moved by `offset`.
Instance* collision_with(const Engine& engine, const Instance& instance, Point offset,
                         ObjectId kind);

/// Sizes the grid for a room and files all scenery anew.
void grid_rebuild(Engine& engine, double width, double height);

/// Brings the grid up to date with one instance: filed where it is, or not at all.
void grid_refile(Engine& engine, Instance& instance);

} // namespace tolvane
