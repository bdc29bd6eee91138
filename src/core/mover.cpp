#include "core/mover.h"

#include "engine/instances.h"

namespace tolvane {
namespace {

/// The shown value that goes by `name`, or null.
auto* shown_field(auto& motion, std::string_view name) {
    return name == "x"           ? &motion.shown.x
           : name == "y"         ? &motion.shown.y
           : name == "speed"     ? &motion.shown_speed
           : name == "direction" ? &motion.shown_direction
                                 : nullptr;
}

} // namespace

Argument mover_value(const Mover& mover, std::string_view name) {
    if (const double* shown = shown_field(mover.motion, name)) {
        return *shown;
    }
    const Value* stored = find_named(mover.variables, name);
    return stored ? Argument(*stored) : Argument(Value());
}

void mover_store(Mover& mover, std::string_view name, Value value) {
    double* shown = shown_field(mover.motion, name);
    if (!shown) {
        find_or_add(mover.variables, name) = std::move(value);
    } else if (value.is_number() && to_int(value.real()).has_value()) {
        *shown = value.real();
    }
}

void mover_aim(const Client& client, Mover& mover, const wire::FullMovement& target) {
    MotionState& motion = mover.motion;
    motion.last_target = motion.target;
    motion.target = {target.position.x, target.position.y};
    motion.speed = target.motion.speed;
    motion.direction = target.motion.direction;
    XServer_updatecoords(client, motion);
}

void mover_place(const Mover& mover, Instance& instance) {
    instance.move_to(mover.motion.shown);
    instance.speed = mover.motion.shown_speed;
    instance.direction = mover.motion.shown_direction;
}

} // namespace tolvane
