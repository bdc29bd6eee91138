/*
 * Changing rooms takes two stages. The request functions only set `next_room`, while `room_start`
 * makes the change at once. It clears out the old room first, because the new views, grid and
 * instances are then set up from the layout that `room_current` finds.
 */
#include "engine/rooms.h"

#include "engine/engine.h"

namespace tolvane {
namespace {

void go_to_neighbour(Engine& engine, int step) {
    for (int number = number_of(engine.room) + step; number >= 0 && number < engine.rooms.limit();
         number += step) {
        // Numbers may have gaps: with rooms 0 and 3, a step of 1 from room 0 tries 1 and 2 before
        // it settles on 3.
        if (engine.rooms.find(RoomId{number})) {
            engine.next_room = RoomId{number};
            return;
        }
    }
}

void end_room(Engine& engine) {
    for (const auto& instance : engine.instances.all) {
        if (!instance->object->persistent) {
            instance_discard(engine, *instance);
        }
    }
    instances_sweep(engine);
    engine.input.virtual_keys.clear();
}

} // namespace

void room_go_to(Engine& engine, RoomId room) {
    if (!engine.rooms.find(room)) {
        throw FatalError("There is no room number " + std::to_string(number_of(room)));
    }
    engine.next_room = room;
}

void room_go_to_next(Engine& engine) {
    go_to_neighbour(engine, 1);
}

void room_go_to_previous(Engine& engine) {
    go_to_neighbour(engine, -1);
}

void room_restart(Engine& engine) {
    engine.next_room = engine.room;
}

const Room& room_current(const Engine& engine) {
    static const Room empty;
    const Room* room = engine.rooms.find(engine.room);
    return room ? *room : empty;
}

std::array<View, view_count> room_views(const Engine& engine) {
    // One visible view is enough to return all eight, so callers still have to test `visible`.
    if (std::ranges::any_of(engine.views, &View::visible)) {
        return engine.views;
    }
    return {View{.visible = true, .area = room_current(engine).area()}};
}

void room_start(Engine& engine, RoomId room) {
    end_room(engine);
    engine.room = room;
    // Cleared before any instance is created, so a request made during creation is kept.
    engine.next_room = RoomId::none;
    const Room& layout = room_current(engine);
    engine.views = layout.views;
    grid_rebuild(engine, layout.width, layout.height);
    for (const Placement& placement : layout.placements) {
        const Instance* survivor = instance_first(engine, placement.object);
        // Only a persistent survivor blocks a placement; an ordinary object can be placed several
        // times.
        if (!survivor || !survivor->object->persistent) {
            instance_create(engine, placement.object, placement.position);
        }
    }
}

} // namespace tolvane
