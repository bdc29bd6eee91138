/*
 * Runs a real client and engine against a service that the test spells out by hand. Messages are
 * framed into the connection's `to_game`, a frame lets the client handle them, and `sent` cuts
 * what it wrote back into messages. The engine's object events drive the client, and the recording
 * methods hand over their notes and start afresh.
 */
#include "support/peer/scripted_peer.h"

#include <utility>

namespace tolvane {
namespace {

using wire::ToClient;

std::string spell_call(const std::string& name, std::span<const Value> arguments) {
    std::string list;
    for (const Value& argument : arguments) {
        // A text argument has its quotes even when empty, so `list` is empty only before the first
        // argument and no comma goes missing.
        list += list.empty() ? "" : ", ";
        list += argument.is_text() ? '"' + to_text(argument) + '"' : to_text(argument);
    }
    return name + "(" + list + ")";
}

} // namespace

Frames frames(std::initializer_list<Fields> messages) {
    Frames spelled;
    for (const Fields& message : messages) {
        spelled.push_back(bytes_of(message));
    }
    return spelled;
}

ScriptedPeer::ScriptedPeer(Network* network)
    : engine(host.host_with(host.canvas, network ? *network : host.network)) {
    Object server{.name = "obj_server", .persistent = true};
    // These handlers capture `this`, so the peer has to stay at one address for as long as its
    // engine runs.
    server.events.create = [this](Instance&) { shs_init(client, obj_server); };
    server.events.network = [this](Instance&) { shs_network(client); };
    server.events.step = [this](Instance&) { shs_step(client); };
    server.events.draw = [this](Instance&) { shs_draw(client); };
    object_define(engine, obj_server, std::move(server));
    object_define(engine, obj_player, {.name = "obj_player"});
    object_define(engine, obj_other_player, {.name = "obj_other_player"});

    engine.rooms.add({.name = "rm_first", .placements = {{obj_server, {}}}});
    engine.rooms.add({.name = "rm_second"});
    engine.rooms.add({.name = "rm_third"});
    engine_start(engine);
}

void ScriptedPeer::set_up() {
    shs_settings(client, true, 1, obj_player, obj_other_player);
}

void ScriptedPeer::connect() {
    // Settings that a test has already made are left as they are.
    if (!client.setup.set) {
        set_up();
    }
    deliver({ToClient::connection_accepted});
    take_bytes();
    debug_lines();
}

void ScriptedPeer::log_in(PlayerId own_id) {
    connect();
    shs_login_set_username(client, "Ada");
    shs_login_execute(client, ScriptId::none);
    // The id is queued ahead of the answer, and both arrive in the one frame that `sent` runs
    // below.
    push({ToClient::own_player_id, s64(own_id)});
    push({ToClient::login_answer, wire::LoginStatus::accepted});
    sent();
    debug_lines();
    client.switches.hide_login = 0;
}

void ScriptedPeer::frame(int count) {
    for (; count > 0; --count) {
        // The clock moves first, so each engine frame sees a time later than the one before.
        host.system.tick();
        engine_frame(engine);
    }
}

void ScriptedPeer::push(Fields message) {
    push_bytes(framed(message));
}

void ScriptedPeer::push_bytes(const Bytes& bytes) {
    // Bytes are added as they are, so a test can deliver a frame in pieces. A connection must
    // already be open, as `line` takes the last in the list.
    line().to_game.insert(line().to_game.end(), bytes.begin(), bytes.end());
}

void ScriptedPeer::deliver(Fields message) {
    push(message);
    frame();
}

void ScriptedPeer::define_player(int index, PlayerId player) {
    push({ToClient::player_definition, index, s64(player)});
}

void ScriptedPeer::add_player(int index, PlayerId player, const std::string& name) {
    // Queued first, so that the byte `index` already stands for the player when the presence
    // message uses it.
    define_player(index, player);
    deliver({ToClient::player_presence, 2, index, name});
}

Frames ScriptedPeer::sent() {
    frame();
    // Owns the bytes for the whole method, because `stream` and the payloads are views into it.
    const Bytes bytes = take_bytes();
    wire::ByteSpan stream = bytes;
    Frames messages;
    while (const auto message = wire::take_frame(stream, wire::Direction::to_service)) {
        const wire::ByteSpan payload = message->unread();
        // Id and payload are joined without the length, the same form that `frames` builds, so the
        // two compare directly.
        messages.push_back(bytes_of({message->mid, Bytes(payload.begin(), payload.end())}));
    }
    // An incomplete frame at the end goes back, to be completed by later sends and read by the
    // next call.
    line().from_game.assign(stream.begin(), stream.end());
    return messages;
}

Bytes ScriptedPeer::take_bytes() {
    return std::exchange(line().from_game, {});
}

MemoryConnection& ScriptedPeer::line() {
    return *host.network.connections.back();
}

ScriptId ScriptedPeer::recorder(const std::string& name) {
    // The script outlives this call, so it holds its own copy of `name`.
    return engine.scripts.add({name, [this, name](std::span<const Value> arguments) {
                                   noted_calls.push_back(spell_call(name, arguments));
                                   return Value();
                               }});
}

Texts ScriptedPeer::calls() {
    return std::exchange(noted_calls, {});
}

Texts ScriptedPeer::errors() {
    return std::exchange(host.dialogs.errors, {});
}

Texts ScriptedPeer::debug_lines() {
    return std::exchange(host.system.debug_lines, {});
}

} // namespace tolvane
