// The order of events: starting a run, and each of its frames.
#include "engine/engine.h"

#include <cmath>

namespace tolvane {
namespace {

/// Visits the living instances that are not parked, oldest first. Those created meanwhile wait for
/// the next walk.
template <class Visit>
void each_instance(Engine& engine, Visit&& visit) {
    Instances& instances = engine.instances;
    instances_take_in_woken(engine);
    // Instances made during the walk get ids from here on. `awake` is in order of id, so the first
    // of them ends the walk.
    const InstanceId first_new{instances.next_id};
    for (std::size_t i = 0; i < instances.awake.size(); ++i) {
        Instance& instance = *instances.awake[i];
        if (instance.id >= first_new) {
            break;
        }
        const std::uint64_t wakings = instances.wakings;
        if (!instance.gone && !instance.parked) {
            visit(instance);
        }
        instances_take_in_woken(engine);
        if (instances.wakings != wakings) {
            // Woken instances are merged in by id and may shift this one, so its place is looked
            // up again. With 2, 5, 9 awake and 5 visited at index 1, waking 3 gives 2, 3, 5, 9:
            // the bound is 3, i becomes 2, and the loop goes on at 9. Left at 1, i would lead to 5
            // again. The woken 3 waits for the next walk.
            i = static_cast<std::size_t>(
                    std::ranges::upper_bound(instances.awake, instance.id, {}, &Instance::id) -
                    instances.awake.begin()) -
                1;
        }
    }
}

void run(const Handler& handler, Instance& instance) {
    // One visit can run several handlers, and an earlier one may have destroyed the instance.
    if (handler && !instance.gone) {
        handler(instance);
    }
}

void broadcast(Engine& engine, Handler Events::*event) {
    each_instance(engine,
                  [&](Instance& instance) { run(instance.object->events.*event, instance); });
}

void run_asynchronous_events(Engine& engine) {
    // By index, since an event may open and close sockets.
    for (std::size_t i = 0; i < engine.sockets.open.size(); ++i) {
        engine.received.socket = engine.sockets.open[i].id;
        engine.sockets.open[i].socket->receive(engine.received.bytes);
        if (!engine.received.bytes.empty()) {
            broadcast(engine, &Events::network);
            // `receive` appends, so bytes left here would be handed out again with the next
            // socket's.
            engine.received.bytes.clear();
        }
    }
    while (auto reply = engine.host.network.next_reply()) {
        engine.http_reply = std::move(*reply);
        broadcast(engine, &Events::http);
    }
    while (auto result = engine.host.advertising.next_result()) {
        engine.advertising_result = std::move(*result);
        broadcast(engine, &Events::advertising);
    }
}

void run_alarms(Engine& engine) {
    each_instance(engine, [](Instance& instance) {
        for (std::size_t i = 0; i < instance.alarm.size(); ++i) {
            // An alarm at 0 or below rests; one set to 1 runs at its next countdown. If alarm 0's
            // handler sets alarm 3 to 1, that one runs in this same loop, since its countdown is
            // still to come.
            if (instance.alarm[i] > 0 && --instance.alarm[i] == 0) {
                run(instance.object->events.alarm[i], instance);
            }
        }
    });
}

void run_key_events(Engine& engine) {
    const auto& keys = engine.input.keys;
    // `input_update` puts off the release of a key pressed in the same frame, so when no key is
    // held, none was pressed either.
    if (!keys.any_held()) {
        return;
    }
    each_instance(engine, [&](Instance& instance) {
        // A key that has just gone down is held too, so in that frame its held handler runs before
        // its pressed one.
        for (const KeyHandler& handler : instance.object->events.key_held) {
            if (keys.held(handler.key)) {
                run(handler.run, instance);
            }
        }
        for (const KeyHandler& handler : instance.object->events.key_pressed) {
            if (keys.pressed(handler.key)) {
                run(handler.run, instance);
            }
        }
    });
}

void run_under_pointer(Engine& engine, Handler Events::*event) {
    // Taken once, so every instance in the walk is tested against the same point. Each one under
    // it gets the event, not just the topmost.
    const Point pointer = pointer_in_room(engine);
    each_instance(engine, [&](Instance& instance) {
        if (const Handler& handler = instance.object->events.*event) {
            const auto bounds = instance_bounds(engine, instance);
            if (bounds && bounds->contains(pointer)) {
                handler(instance);
            }
        }
    });
}

void run_pointer_events(Engine& engine) {
    const auto& buttons = engine.input.buttons;
    // Unlike key events, each kind is a walk of its own: on a press, the held handlers of all
    // instances come before the first pressed handler.
    if (buttons.held(Button::left)) {
        run_under_pointer(engine, &Events::left_held);
    }
    if (buttons.pressed(Button::left)) {
        run_under_pointer(engine, &Events::left_pressed);
    }
    if (buttons.released(Button::left)) {
        run_under_pointer(engine, &Events::left_released);
    }
}

void run_motion(Engine& engine) {
    each_instance(engine, [&](Instance& instance) {
        if (instance.speed != 0) {
            instance.move_to(instance.position() +
                             offset_towards(instance.direction, instance.speed));
        }
        instance_animate(engine, instance);
        // Comes last, so that the grid files the instance as the move and the animation have left
        // it.
        grid_refile(engine, instance);
    });
}

void run_collision_events(Engine& engine) {
    each_instance(engine, [&](Instance& instance) {
        for (const CollisionHandler& handler : instance.object->events.collision) {
            // Looked up afresh for each handler, as an earlier one may have moved things. It
            // yields a single instance, so a handler runs at most once per visit, however many
            // others are touched.
            Instance* other = collision_with(engine, instance, {}, handler.other);
            if (other && !instance.gone) {
                handler.run(instance, *other);
            }
        }
    });
}

void sort_by_depth(std::vector<Instance*>& instances) {
    const auto drawn_before = [](const Instance* a, const Instance* b) {
        // Greater depths are drawn first and end up underneath; at equal depth the younger
        // instance is on top. The id settles ties, so the unstable sort still gives one fixed
        // order.
        return a->depth != b->depth ? a->depth > b->depth : a->id < b->id;
    };
    if (!std::ranges::is_sorted(instances, drawn_before)) {
        std::ranges::sort(instances, drawn_before);
    }
}

template <class Visit>
void each_visible_instance(Engine& engine, Visit&& visit) {
    const std::vector<Instance*>& by_depth = engine.instances.by_depth;
    // With the count fixed and access by index, a draw handler may add instances; they wait for a
    // later walk. The list must not shrink meanwhile.
    for (std::size_t i = 0, count = by_depth.size(); i < count; ++i) {
        if (Instance& instance = *by_depth[i];
            instance.visible && !instance.gone && !instance.parked) {
            visit(instance);
        }
    }
}

void draw_view(Engine& engine, const View& view) {
    const Room& room = room_current(engine);
    engine.host.canvas.set_view(view.area, view.port);
    draw_sprite_stretched(engine, room.background, 0, room.area());
    each_visible_instance(engine, [&](Instance& instance) {
        if (const Handler& draw = instance.object->events.draw) {
            draw(instance);
        } else {
            draw_instance(engine, instance);
        }
    });
}

void draw_room(Engine& engine) {
    // Sorted once for the whole frame: `draw_gui` relies on this order too, and a depth changed
    // while drawing counts from the next frame.
    sort_by_depth(engine.instances.by_depth);
    engine.host.canvas.begin_frame(room_current(engine).color);
    const auto views = room_views(engine);
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (views[i].visible) {
            engine.view_current = static_cast<int>(i);
            draw_view(engine, views[i]);
        }
    }
    engine.view_current = 0;
}

void draw_gui(Engine& engine) {
    engine.host.canvas.set_view(engine.gui_area, picture_area);
    each_visible_instance(
        engine, [](Instance& instance) { run(instance.object->events.draw_gui, instance); });
    draw_sprite(engine, engine.pointer_sprite, 0, pointer_on_gui(engine));
    // Closes the frame that `draw_room` began, so both parts must run, in that order.
    engine.host.canvas.end_frame();
}

void run_step_events(Engine& engine) {
    broadcast(engine, &Events::step);
    // Motion waits for the whole broadcast, so a speed set in a step handler moves the instance in
    // this same frame.
    run_motion(engine);
}

void start_pending_room(Engine& engine) {
    if (engine.next_room != RoomId::none) {
        room_start(engine, engine.next_room);
    }
}

struct FramePart {
    Phase phase;
    void (*run)(Engine&);
};

constexpr FramePart frame_parts[] = {
    {Phase::asynchronous, run_asynchronous_events},
    {Phase::alarm, run_alarms},
    {Phase::key, run_key_events},
    {Phase::pointer, run_pointer_events},
    {Phase::step, run_step_events},
    {Phase::collision, run_collision_events},
    {Phase::draw, draw_room},
    {Phase::gui, draw_gui},
};

} // namespace

void engine_start(Engine& engine) {
    room_go_to_next(engine);
    start_pending_room(engine);
    broadcast(engine, &Events::game_start);
    start_pending_room(engine);
}

RunState engine_frame(Engine& engine) {
    input_update(engine);
    // A quit or restart asked for in one part does not stop the later ones; the frame is still
    // drawn to its end.
    for (const FramePart& part : frame_parts) {
        engine.phase = part.phase;
        part.run(engine);
    }
    engine.phase = Phase::between_frames;
    ++engine.instances.frame;
    instances_sweep(engine);
    if (engine.state == RunState::running) {
        start_pending_room(engine);
    }
    // Tested again instead of in an `else`, since the state may have changed while the room
    // started.
    if (engine.state != RunState::running) {
        broadcast(engine, &Events::game_end);
    }
    return engine.state;
}

} // namespace tolvane
