/*
 * Answers overlap queries by walking an object's movers one by one and looking up scenery in a
 * grid of square cells. A mover's bounds are worked out at each query, but scenery is tested by
 * the bounds it was last filed with, so a change to its place, shape or scale counts only after
 * `grid_refile`. The cells hold bare pointers: scenery must be refiled as gone, or the grid
 * rebuilt without it, before it is destroyed.
 */
#include "engine/collision.h"

#include "engine/engine.h"

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

constexpr double cell_size = 32;

/// The column or row that holds `coordinate`. Written so that NaN lands in the first.
int cell_index(double coordinate, int count) {
    const double cell = coordinate / cell_size;
    // The range is tested before the cast, which would be undefined for a huge number. With 10
    // columns, 70 gives 2, -5 gives 0 and 400 gives 9.
    return cell >= count ? count - 1 : cell > 0 ? static_cast<int>(cell) : 0;
}

template <class Grid, class Visit>
void each_cell(Grid& grid, const Rect& area, Visit&& visit) {
    const int left = cell_index(area.left, grid.columns);
    const int right = cell_index(area.right, grid.columns);
    const int bottom = cell_index(area.bottom, grid.rows);
    for (int row = cell_index(area.top, grid.rows); row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            visit(grid.cells[static_cast<std::size_t>(row * grid.columns + column)]);
        }
    }
}

/// The cells that `area` touches, less those it only borders on at its right and bottom.
Rect cells_under(const Rect& area) {
    constexpr double hair = 1e-9;
    // A block from 32 to 64 is filed in column 1 alone, not also in column 2. The `max` keeps an
    // area without size from turning inside out: for a point at 64 the right column would
    // otherwise be 1 and the left 2, and no cell would be visited.
    return {area.left, area.top, std::max(area.left, area.right - hair),
            std::max(area.top, area.bottom - hair)};
}

/// The oldest instance of `kind` near `area` whose bounds pass `hits`.
template <class Test>
Instance* oldest_hit(const Engine& engine, const Rect& area, ObjectId kind, const Instance* except,
                     Test&& hits) {
    const Object* object = engine.objects.find(kind);
    if (!object) {
        return nullptr;
    }
    Instance* oldest = nullptr;
    const auto is_candidate = [&](const Instance* instance) {
        // A lower id means older. Testing this first spares the bounds of instances that could not
        // win, and turns away a winner met again in another cell.
        return instance != except && !instance->gone && (!oldest || instance->id < oldest->id);
    };
    for (Instance* instance : object->movers) {
        if (is_candidate(instance)) {
            const auto bounds = instance_bounds(engine, *instance);
            oldest = bounds && hits(*bounds) ? instance : oldest;
        }
    }
    // Members beyond the movers are scenery, so without them the grid need not be searched.
    if (object->members.size() > object->movers.size()) {
        each_cell(engine.grid, cells_under(area), [&](const std::vector<Instance*>& cell) {
            for (Instance* instance : cell) {
                // A cell holds scenery of all kinds, so the kind has to be checked as well.
                if (is_candidate(instance) && hits(*instance->filed_bounds) &&
                    instance_is(*instance, kind)) {
                    oldest = instance;
                }
            }
        });
    }
    return oldest;
}

} // namespace

std::optional<Rect> instance_bounds(const Engine& engine, const Instance& instance) {
    if (instance.mask) {
        return instance.mask->moved(instance.position());
    }
    const Sprite* sprite = engine.sprites.find(instance.sprite_index);
    if (!sprite) {
        return std::nullopt;
    }
    // Shifting the box by the origin first makes the scale work about the origin. A box from 0 to
    // 32 with its origin at 16 becomes -16 to 16; an xscale of -2 makes that 32 to -32, which
    // `ordered` turns round, and at x = 100 it covers 68 to 132. The angle plays no part, and a
    // mask is not scaled either.
    const Rect box = sprite->box.value_or(sprite->frame_area()).moved(Point{} - sprite->origin);
    const Rect scaled{box.left * instance.image_xscale, box.top * instance.image_yscale,
                      box.right * instance.image_xscale, box.bottom * instance.image_yscale};
    return scaled.ordered().moved(instance.position());
}

Instance* collision_at(const Engine& engine, Point point, ObjectId kind) {
    return oldest_hit(engine, Rect::sized(point.x, point.y, 0, 0), kind, nullptr,
                      [&](const Rect& bounds) { return bounds.contains(point); });
}

Instance* collision_in(const Engine& engine, const Rect& area, ObjectId kind,
                       const Instance* except) {
    return oldest_hit(engine, area, kind, except,
                      [&](const Rect& bounds) { return bounds.overlaps(area); });
}

Instance* collision_with(const Engine& engine, const Instance& instance, Point offset,
                         ObjectId kind) {
    const auto bounds = instance_bounds(engine, instance);
    return bounds ? collision_in(engine, bounds->moved(offset), kind, &instance) : nullptr;
}

void grid_rebuild(Engine& engine, double width, double height) {
    CollisionGrid& grid = engine.grid;
    // At least one cell must exist, since out-of-range coordinates are clamped to the last one. A
    // width of 1000 gives 32 columns.
    grid.columns = std::max(1, static_cast<int>(std::ceil(width / cell_size)));
    grid.rows = std::max(1, static_cast<int>(std::ceil(height / cell_size)));
    grid.cells.assign(static_cast<std::size_t>(grid.columns * grid.rows), {});
    for (const auto& instance : engine.instances.all) {
        // Without the reset, an instance that has not moved would look up to date to `grid_refile`
        // and be missing from the emptied cells.
        instance->filed_bounds.reset();
        grid_refile(engine, *instance);
    }
}

void grid_refile(Engine& engine, Instance& instance) {
    const bool belongs = instance.object->scenery && !instance.gone;
    const auto bounds = belongs ? instance_bounds(engine, instance) : std::nullopt;
    if (bounds == instance.filed_bounds) {
        return;
    }
    if (instance.filed_bounds) {
        // The old bounds lead back to the cells that hold the pointer, which works only while the
        // grid has the size it had at filing. They are therefore replaced last.
        each_cell(engine.grid, cells_under(*instance.filed_bounds),
                  [&](std::vector<Instance*>& cell) { std::erase(cell, &instance); });
    }
    if (bounds) {
        each_cell(engine.grid, cells_under(*bounds),
                  [&](std::vector<Instance*>& cell) { cell.push_back(&instance); });
    }
    instance.filed_bounds = bounds;
}

} // namespace tolvane
