// What another player and a synced instance have in common: named values, and a smoothed motion
// whose shown x, y, speed and direction read like four more of them.
#pragma once

#include "core/argument.h"
#include "core/name_map.h"
#include "core/smoothing.h"
#include "core/wire/motion.h"

namespace tolvane {

struct Instance;

struct Mover {
    MotionState motion;
    NameMap<Value> variables;
};

/// The value with that name, borrowed from the mover; neither number nor text if there is none.
Argument mover_value(const Mover& mover, std::string_view name);

/// Adds or replaces a value.
void mover_store(Mover& mover, std::string_view name, Value value);

/// The shown x, y, speed or direction, which read like variables of those names; null for any other
/// name.
const double* motion_value(const MotionState& motion, std::string_view name);

/// Whether `name` is one of the four of the motion. They take only numbers within the 32 bits of a
/// movement message: a peer's larger one would overflow the smoothing, for good.
bool motion_store(MotionState& motion, std::string_view name, const Value& value);

/// Takes a received position and motion as the new target, and starts a tick towards it.
void mover_aim(const Client& client, MotionState& motion, const wire::FullMovement& target);
void mover_aim(const Client& client, Mover& mover, const wire::FullMovement& target);

/// Gives the instance the shown position and motion.
void mover_place(const MotionState& motion, Instance& instance);
void mover_place(const Mover& mover, Instance& instance);

} // namespace tolvane
