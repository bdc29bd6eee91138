/*
 * Reads and writes named values, where x, y, speed and direction belong to the shown motion and
 * other names to the variables map. Both directions ask the motion first, so a value stored here
 * under one of those four names never lands in the map. Received movements come in through
 * mover_aim as a new target, and mover_place copies the shown state onto an instance.
 */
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
    if (const double* shown = motion_value(mover.motion, name)) {
        return *shown;
    }
    const Value* stored = find_named(mover.variables, name);
    return stored ? Argument(*stored) : Argument(Value());
}

void mover_store(Mover& mover, std::string_view name, Value value) {
    if (!motion_store(mover.motion, name, value)) {
        find_or_add(mover.variables, name) = std::move(value);
    }
}

const double* motion_value(const MotionState& motion, std::string_view name) {
    return shown_field(motion, name);
}

bool motion_store(MotionState& motion, std::string_view name, const Value& value) {
    double* shown = shown_field(motion, name);
    // A value that is refused, such as a text or an x of 3000000000, leaves the shown one as it
    // was.
    if (shown && value.is_number() && to_int(value.real()).has_value()) {
        *shown = value.real();
    }
    // A refused value still counts as taken; otherwise the caller would store it as a variable
    // that motion_value hides.
    return shown != nullptr;
}

void mover_aim(const Client& client, MotionState& motion, const wire::FullMovement& target) {
    // The old target must be saved before the next line overwrites it, and XServer_updatecoords
    // comes last because it works from the finished motion.
    motion.last_target = motion.target;
    motion.target = {target.position.x, target.position.y};
    motion.speed = target.motion.speed;
    motion.direction = target.motion.direction;
    XServer_updatecoords(client, motion);
}

void mover_aim(const Client& client, Mover& mover, const wire::FullMovement& target) {
    mover_aim(client, mover.motion, target);
}

void mover_place(const MotionState& motion, Instance& instance) {
    instance.move_to(motion.shown);
    instance.speed = motion.shown_speed;
    instance.direction = motion.shown_direction;
}

void mover_place(const Mover& mover, Instance& instance) {
    mover_place(mover.motion, instance);
}

} // namespace tolvane
