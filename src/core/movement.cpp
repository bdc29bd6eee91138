#include "core/movement.h"

#include "core/client.h"

namespace tolvane {
namespace {

/// Pixels by which a position may miss its prediction: room for rounding, and no more.
constexpr double prediction_tolerance = 0.001;

void set_noting_change(double& held, bool& changed, double value) {
    changed = changed || held != value;
    held = value;
}

/// Whether the position has moved by exactly one frame of its own motion.
bool is_predictable(const OwnMovement& own) {
    const auto [position, motion] = own.now;
    const Point moved{position.x - own.previous.x, position.y - own.previous.y};
    return length_of(moved - offset_towards(motion.direction, motion.speed)) <=
           prediction_tolerance;
}

} // namespace

bool set_own_movement(Client& client, std::string_view name, double value) {
    OwnMovement& own = client.movement;
    if (name == "x") {
        own.previous.x = own.now.position.x;
        set_noting_change(own.now.position.x, own.changed.x, value);
    } else if (name == "y") {
        own.previous.y = own.now.position.y;
        set_noting_change(own.now.position.y, own.changed.y, value);
    } else if (name == "speed") {
        set_noting_change(own.now.motion.speed, own.changed.speed, value);
    } else if (name == "direction") {
        set_noting_change(own.now.motion.direction, own.changed.direction, value);
    } else {
        return false;
    }
    return true;
}

void shs_optimize_set_max_skip(Client& client, int frames) {
    client.movement.max_skip = frames;
}

void send_own_movement(Client& client) {
    OwnMovement& own = client.movement;
    if (!own.changed.any()) {
        return;
    }
    if (own.current_skip > 0 && is_predictable(own)) {
        --own.current_skip;
        return;
    }
    const int code = XServer_write4d(XServer_preparesend(client), own.changed, own.now);
    XServer_send(client, id_after(wire::ToService::movement_first, code));
    own.changed = {};
    own.current_skip = own.max_skip;
}

void receive_compact_movement(Client& client, wire::Message& in) {
    const PlayerId id = XShs_cache_player_read(in, client.connection.inbox);
    if (in.failed()) {
        return;
    }
    PlayerRecord* record = client.players.find(id);
    if (!record) {
        report_unknown_player(client, "4D", id);
        return;
    }
    MotionState& motion = record->motion;
    const wire::FullMovement target = read_compact_movement(
        in, in.mid - number_of(wire::ToClient::movement_first),
        {{motion.target.x, motion.target.y}, {motion.speed, motion.direction}});
    if (in.failed()) {
        return;
    }
    const Point lag = Point{target.position.x, target.position.y} - motion.shown;
    motion.speed_correction = motion.delay == 0 ? 0 : length_of(lag) / motion.delay;
    mover_aim(client, record->motion, target);
}

void receive_full_movement(Client& client, wire::Message& in) {
    const PlayerId id = XShs_cache_player_read(in, client.connection.inbox);
    const wire::FullMovement target = read_full_movement(in);
    if (PlayerRecord* record = client.players.find(id); record && !in.failed()) {
        mover_aim(client, record->motion, target);
    }
}

} // namespace tolvane
