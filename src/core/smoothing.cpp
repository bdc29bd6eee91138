#include "core/smoothing.h"

#include "core/client.h"

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

/// A target farther away than this is a teleport, and is not smoothed.
constexpr double jump_distance = 100;
/// Up to this speed a mover counts as standing.
constexpr double standing_speed = 0.1;
/// Frames without news after which a mover is no longer foreseen, but shown where it was last
/// reported: a client that stalls (in a prompt, or on a poor link) would otherwise be seen to run
/// off and jump back.
constexpr double frames_of_trust = 15;

constexpr std::array<double, 5> tick_of_sendspeed{1e6 / 30, 1e6 / 15, 1e6 / 20, 1e6 / 5, 1e6};

double now_milliseconds(const Client& client) {
    const auto& arrival = client.smoothing.batch_arrival;
    return static_cast<double>(arrival ? *arrival : clock_microseconds(client.engine)) / 1000;
}

/// The point `share` of the way from `from` to `to`.
Point blend(Point from, Point to, double share) {
    return {from.x * (1 - share) + to.x * share, from.y * (1 - share) + to.y * share};
}

/// The smallest angle between two directions.
double angle_between(double first, double second) {
    return std::abs(std::remainder(first - second, 360));
}

/// The extra speed for a mover that is now `lag` from its target.
double catch_up_speed(const MotionState& motion, double lag) {
    const double leg = length_of(motion.last_target - motion.target);
    const double progress = std::abs(lag - leg) > 1 && leg > 1 ? 1 - lag / leg : 1;
    if (progress > 0) {
        return 0;
    }
    if (std::abs(motion.speed) <= standing_speed || lag / motion.speed > 30) {
        return motion.speed_correction;
    }
    return motion.speed * -progress;
}

/// How much of the tick has passed: more than 1 after its end, and `fallback` before the first.
double tick_progress(const Client& client, const MotionState& motion, double fallback) {
    if (motion.tick_end <= motion.tick_start) {
        return fallback;
    }
    return (now_milliseconds(client) - motion.tick_start) / (motion.tick_end - motion.tick_start);
}

Point on_path(const MotionState& motion, double progress) {
    return blend(motion.start, motion.target, progress);
}

/// The way that the mover would make in so many ticks, at the pace of this one.
Point way_in_ticks(const MotionState& motion, double ticks) {
    const double tick = motion.tick_end - motion.tick_start;
    return offset_towards(motion.direction, motion.smooth_speed * tick * ticks);
}

Point linear(const MotionState& motion, double progress) {
    return progress <= 1 ? on_path(motion, progress) : motion.target;
}

Point ease(const MotionState& motion) {
    const double gap = length_of(motion.shown - motion.target);
    return gap > 2 && gap < 64 ? blend(motion.shown, motion.target, 0.35) : motion.target;
}

Point anchored(const MotionState& motion, double progress) {
    return blend(blend(motion.start, motion.shown, progress), motion.target, 0.35);
}

Point adaptive(const MotionState& motion, double progress) {
    if (progress > 1 && progress < 1.5) {
        return motion.shown;
    }
    if (motion.sharp_turn) {
        return blend(motion.shown, on_path(motion, progress), 0.65);
    }
    if (motion.smooth_speed > 0.15) {
        return blend(motion.shown, motion.target, 0.35);
    }
    return blend(motion.shown, on_path(motion, progress), 0.5);
}

Point overrun(const MotionState& motion, double progress) {
    // For one tick at most, so that a mover who falls silent does not drift away.
    const Point aim = progress <= 1
                          ? on_path(motion, progress)
                          : motion.target + way_in_ticks(motion, std::min(progress - 1, 1.0));
    return blend(motion.shown, aim, 0.8);
}

Point lead(const MotionState& motion, double progress) {
    Point aim = motion.target;
    if (progress < 1.1) {
        const Point ahead = motion.start + way_in_ticks(motion, progress);
        aim = blend(motion.shown, blend(ahead, motion.target, 0.3 * progress), 0.65);
    }
    return blend(motion.shown, aim, 0.6);
}

/// Closes part of the gap to the target each frame.
Point settle(const MotionState& motion) {
    return blend(motion.shown, motion.target, 0.4);
}

Point predict(const MotionState& motion) {
    if (std::abs(motion.speed) <= standing_speed) {
        return settle(motion);
    }
    const double way = (motion.speed + motion.speed_correction) * motion.delay;
    return blend(motion.shown, motion.target + offset_towards(motion.direction, way), 0.4);
}

/// For a mover that stands: the rest of the way, at its last speed.
Point coast(const MotionState& motion) {
    const Point gap = motion.target - motion.shown;
    if (length_of(gap) <= motion.last_speed || motion.last_speed < 0.01) {
        return motion.target;
    }
    const Point step =
        offset_towards(direction_of(motion.target - motion.start), motion.last_speed);
    // Beside or beyond the target, keeping the tick's heading would carry it off for ever.
    const bool gains = length_of(gap - step) < length_of(gap);
    return motion.shown + (gains ? step : offset_towards(direction_of(gap), motion.last_speed));
}

Point dead_reckoning(const MotionState& motion) {
    if (std::abs(motion.speed) <= standing_speed) {
        return coast(motion);
    }
    const Point leg = motion.target - motion.start;
    const Point gap = motion.target - motion.shown;
    double heading = length_of(leg) < 10 ? motion.direction : direction_of(leg);
    double speed_up = motion.speed_up;
    if (angle_between(heading, direction_of(gap)) > 30) {
        heading = motion.direction;
        speed_up *= 0.9;
    }
    const Point moved = motion.shown + offset_towards(heading, motion.speed + speed_up);
    return blend(moved, motion.target, 0.01);
}

bool is_policy(SmoothingPolicy policy) {
    return number_of(policy) >= number_of(SmoothingPolicy::linear) &&
           number_of(policy) <= number_of(SmoothingPolicy::dead_reckoning);
}

Point next_position(const Client& client, const MotionState& motion) {
    if (motion.delay > frames_of_trust && is_policy(client.smoothing.spc)) {
        return settle(motion);
    }
    const auto progress = [&](double fallback) { return tick_progress(client, motion, fallback); };
    const auto capped_progress = [&] { return std::min(progress(1), 1.0); };
    switch (client.smoothing.spc) {
    case SmoothingPolicy::linear: return linear(motion, progress(2));
    case SmoothingPolicy::ease: return ease(motion);
    case SmoothingPolicy::snap: return motion.target;
    case SmoothingPolicy::anchored: return anchored(motion, capped_progress());
    case SmoothingPolicy::converge: return blend(motion.shown, motion.target, capped_progress());
    case SmoothingPolicy::adaptive: return adaptive(motion, progress(1));
    case SmoothingPolicy::overrun: return overrun(motion, progress(2));
    case SmoothingPolicy::lead: return lead(motion, progress(2));
    case SmoothingPolicy::soft_linear:
        return blend(motion.shown, on_path(motion, capped_progress()), 0.5);
    case SmoothingPolicy::predict: return predict(motion);
    case SmoothingPolicy::dead_reckoning: return dead_reckoning(motion);
    }
    return motion.shown;
}

} // namespace

void shs_optimize_set_spc(Client& client, int policy) {
    client.smoothing.spc = static_cast<SmoothingPolicy>(policy);
}

void shs_optimize_set_sendspeed(Client& client, int setting) {
    if (const auto row = static_cast<std::size_t>(setting); row < tick_of_sendspeed.size()) {
        client.smoothing.timer_threshold = tick_of_sendspeed[row];
    }
}

void XServer_updatecoords(const Client& client, MotionState& motion) {
    double lag = length_of(motion.shown - motion.target);
    motion.start = motion.shown;
    if (lag > jump_distance) {
        motion.shown = motion.target;
    }
    motion.speed_up = motion.delay > 0 ? catch_up_speed(motion, lag) : 0;
    // A mover that would have to race, or that has stopped, starts its tick at the target.
    if (motion.delay > 0 && std::abs(motion.speed_up) >= 2 * std::abs(motion.speed)) {
        motion.speed_up = 0;
        motion.start = motion.target;
        lag = 0;
    }
    if (std::abs(motion.speed) > 0.01) {
        motion.last_speed = motion.speed;
    }

    const double tick = client.smoothing.timer_threshold / 1000;
    motion.tick_start = now_milliseconds(client);
    motion.tick_end = motion.tick_start + tick;
    motion.delay = 0;
    motion.smooth_speed = lag / tick;
    motion.sharp_turn = std::abs(motion.last_direction - motion.direction) > 90;
    motion.last_direction = motion.direction;
}

void XServer_updateposition(const Client& client, MotionState& motion) {
    motion.shown = next_position(client, motion);
    motion.shown_speed = 0;
    motion.shown_direction = motion.direction;
    motion.delay += 1;
}

} // namespace tolvane
