// Movement arrives a few times a second and is drawn sixty times: what is shown in between.
#pragma once

#include "engine/geometry.h"

#include <cstdint>
#include <optional>

namespace tolvane {

struct Client;

/// Any other number is allowed, and leaves the shown position where it is.
enum class SmoothingPolicy : int {
    linear = 0,          ///< Straight to the target within one tick.
    ease = 1,            ///< Closes part of the gap each frame; snaps when very near or far.
    snap = 2,            ///< No smoothing at all.
    anchored = 3,        ///< Eases, held back by the tick's start while the tick is young.
    converge = 4,        ///< Closes as much of the gap as has passed of the tick.
    adaptive = 5,        ///< Picks a blend by the mover's pace and by how sharply it turned.
    overrun = 6,         ///< Linear, and runs on past the target while the next one is late.
    lead = 7,            ///< Sets off along the mover's direction, then bends to the target.
    soft_linear = 8,     ///< Eases after the linear path.
    predict = 9,         ///< Eases after where the mover should be by now.
    dead_reckoning = 10, ///< Moves at the mover's own speed, steering towards the target.
};

struct Smoothing {
    SmoothingPolicy spc = SmoothingPolicy::predict;
    double timer_threshold = 1e6 / 60; ///< The length of a tick, in microseconds.
    /// When the messages that are being handled arrived, in microseconds. Reading the clock for
    /// each movement among them would be a third of its cost.
    std::optional<std::int64_t> batch_arrival;
};

/// One remote mover. A tick is the time from one received target to when the next is expected.
struct MotionState {
    Point shown;
    double shown_speed = 0; ///< Kept at 0, or the engine would move the instance a second time.
    double shown_direction = 0;

    Point target;
    double speed = 0;
    double direction = 0;
    Point last_target;
    double last_speed = 0; ///< The latest speed that was not a standstill.
    double last_direction = 0;

    Point start;           ///< Where the tick set out from.
    double tick_start = 0; ///< Milliseconds.
    double tick_end = 0;
    double delay = 0;            ///< Frames since the target arrived.
    double speed_correction = 0; ///< Pixels a frame by which the shown position lagged.
    double speed_up = 0;         ///< Pixels a frame of extra speed, to catch up.
    double smooth_speed = 0;     ///< Pixels a millisecond from `start` to `target`.
    bool sharp_turn = false;
};

/// Chooses the policy by its number.
void shs_optimize_set_spc(Client& client, int policy);

/// Sets the tick: 0 is 1/30 s, 1 is 1/15 s, 2 is 1/20 s, 3 is 1/5 s and 4 is a second. Any other
/// setting changes nothing.
void shs_optimize_set_sendspeed(Client& client, int setting);

/// Starts a tick towards the target that was just stored.
void XServer_updatecoords(const Client& client, MotionState& motion);

/// Moves the shown position on by one frame.
void XServer_updateposition(const Client& client, MotionState& motion);

} // namespace tolvane
