/*
 * Turns the service's commands about sounds and rooms into actions, and carries those actions out
 * on the engine. The receiving functions only read the message and raise an action, so the engine
 * is touched by the two handlers alone. The number of a sound or room travels either in the
 * action's `from` or as its first argument, and each handler must read it from where the receiver
 * put it.
 */
#include "core/server_commands.h"

#include "core/client.h"

namespace tolvane {
namespace {

/// By the operation byte of a sound command. A command with any other byte is dropped.
constexpr std::array sound_operations{ActionType::sound_play, ActionType::sound_loop,
                                      ActionType::sound_stop};

void queue_with_number(Client& client, wire::Message& in, ActionType type) {
    // The number goes into argument 0, and `from` stays 0. A message too short to hold it raises
    // no action.
    if (const int number = in.s32(); !in.failed()) {
        XAction1(client, type, 0, number);
    }
}

/// The resource that `number` names, which need not exist.
template <class Id>
Id resource_id(const Value& number) {
    // A number that `to_int` cannot turn into an integer becomes `Id::none`, so the handlers need
    // no separate error path.
    return Id{to_int(number.real()).value_or(number_of(Id::none))};
}

void go_to_room(Engine& engine, RoomId room) {
    // The lookup comes before the debug line, so a command for a room that does not exist leaves
    // no trace there either.
    if (engine.rooms.find(room)) {
        debug_line(engine, "Server command: " + std::to_string(number_of(room)));
        room_go_to(engine, room);
    }
}

} // namespace

void receive_sound_command(Client& client, wire::Message& in) {
    const int sound = in.s32();
    const std::size_t operation = in.u8();
    // The operation is an index into `sound_operations`, so it must be checked first: 0 plays, 1
    // loops, 2 stops, and 3 or more is dropped.
    if (!in.failed() && operation < sound_operations.size()) {
        XAction(client, sound_operations[operation], sound);
    }
}

void receive_sound_stop(Client& client, wire::Message& in) {
    queue_with_number(client, in, ActionType::sound_stop_one);
}

void receive_sound_stop_all(Client& client, wire::Message&) {
    XAction(client, ActionType::sound_stop_all);
}

void receive_room_go_to(Client& client, wire::Message& in) {
    queue_with_number(client, in, ActionType::room_go_to);
}

void receive_room_next(Client& client, wire::Message&) {
    XAction(client, ActionType::room_next);
}

void receive_room_previous(Client& client, wire::Message&) {
    XAction(client, ActionType::room_previous);
}

void receive_room_restart(Client& client, wire::Message&) {
    XAction(client, ActionType::room_restart);
}

void handle_sound_command(Client& client, const Action& action) {
    Engine& engine = client.engine;
    // Meant for play, loop and stop, which carry the sound in `from`. The two other actions do not
    // use this value.
    const auto sound = resource_id<SoundId>(action.from);
    switch (action.type) {
    case ActionType::sound_play: return sound_play(engine, sound);
    case ActionType::sound_loop: return sound_play(engine, sound, true);
    case ActionType::sound_stop: return sound_stop(engine, sound);
    case ActionType::sound_stop_one:
        // `receive_sound_stop` sends its number as an argument; `from` is 0 here and would name
        // the wrong sound.
        return sound_stop(engine, resource_id<SoundId>(action.argument(0)));
    case ActionType::sound_stop_all: return sound_stop_all(engine);
    default: return;
    }
}

void handle_room_command(Client& client, const Action& action) {
    Engine& engine = client.engine;
    switch (action.type) {
    case ActionType::room_go_to: return go_to_room(engine, resource_id<RoomId>(action.argument(0)));
    case ActionType::room_next:
        // Written before the engine is asked to move, unlike the line in `go_to_room`, which waits
        // until the room is found.
        debug_line(engine, "Server command: next room");
        return room_go_to_next(engine);
    case ActionType::room_previous:
        debug_line(engine, "Server command: previous room");
        return room_go_to_previous(engine);
    case ActionType::room_restart:
        debug_line(engine, "Server command: restart room");
        return room_restart(engine);
    default: return;
    }
}

} // namespace tolvane
