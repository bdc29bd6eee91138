/*
 * Builds, sends, receives and delivers P2P messages. Both shs_p2p_send overloads check their
 * values, fill the slots and end in XServer_p2p_send, which also sends a message built slot by
 * slot. An arriving message becomes an action that holds the message id, the count and the values,
 * and handle_p2p turns that action into a call of the game's script.
 */
#include "core/p2p.h"

#include "core/client.h"

#include <algorithm>
#include <utility>

namespace tolvane {
namespace {

/// In the action, the values follow the message id and their own count.
constexpr int first_value_argument = 2;

constexpr std::string_view too_many_values = "A P2P message cannot hold more than 16 values.";

void fill_slot(Client& client, int slot, const Argument& value) {
    if (slot < 0 || slot >= p2p_slot_count) {
        XServer_error(client, too_many_values);
    } else if (require_sendable(client, value.text())) {
        client.p2p.argument[slot] = value.value();
        // Filling only slot 4 makes a message of five values; slots 0 to 3 then go out with what
        // they last held, or 0 if they were never filled.
        client.p2p.argument_count = std::max(client.p2p.argument_count, slot + 1);
    }
}

void send_values(Client& client, int message_id, PlayerId target, const auto& values) {
    XServer_verify(client);
    if (values.size() > p2p_slot_count) {
        XServer_error(client, too_many_values);
        return;
    }
    const auto sendable = [&](const auto& value) { return require_sendable(client, value.text()); };
    // Every text is checked before the first slot is filled, so a refused message leaves the slots
    // and their count untouched.
    if (!std::all_of(values.begin(), values.end(), sendable)) {
        return;
    }
    int slot = 0;
    for (const auto& value : values) {
        fill_slot(client, slot++, value);
    }
    XServer_p2p_send(client, message_id, target);
}

Value read_value(Client& client, wire::Message& in) {
    const wire::SendType type{in.u8()};
    Value value = XShs_ve_readValue(in, type);
    if (in_debug_mode(client) && !in.failed()) {
        debug_line(client.engine,
                   "P2P value of type " + std::to_string(number_of(type)) + ": " + to_text(value));
    }
    return value;
}

} // namespace

void shs_p2p_send(Client& client, int message_id, PlayerId target,
                  std::initializer_list<Argument> values) {
    send_values(client, message_id, target, values);
}

void shs_p2p_send(Client& client, int message_id, PlayerId target, std::span<const Value> values) {
    send_values(client, message_id, target, values);
}

void XServer_p2p_set_real(Client& client, int slot, double value) {
    fill_slot(client, slot, value);
}

void XServer_p2p_set_string(Client& client, int slot, std::string_view value) {
    fill_slot(client, slot, value);
}

void XServer_p2p_send(Client& client, int message_id, PlayerId target) {
    // The count is cleared before the id is checked, so a message refused for its id does not pass
    // its slots on to the next one.
    const int count = std::exchange(client.p2p.argument_count, 0);
    // Without this check the cast below would send an id of 256 as 0.
    if (!std::in_range<std::uint8_t>(message_id)) {
        XServer_error(client, "The id of a P2P message must lie from 0 to 255.");
        return;
    }
    wire::Writer& out = XServer_preparesend(client);
    // The order is target, id, count and values. receive_p2p reads the same order, with the sender
    // in the target's place.
    XShs_cache_player_write(client.connection.outbox, target);
    // The count fits its byte, since fill_slot refuses slots from 16 up.
    out.u8(static_cast<std::uint8_t>(message_id)).u8(static_cast<std::uint8_t>(count));
    for (const Value& value : std::span(client.p2p.argument).first(count)) {
        XShs_ve_writeValue(out, value, wire::p2p_precision);
    }
    XServer_send(client, wire::ToService::p2p);
}

void receive_p2p(Client& client, wire::Message& in) {
    const PlayerId sender = XShs_cache_player_read(in, client.connection.inbox);
    const int message_id = in.u8();
    const int count = in.u8();
    if (in_debug_mode(client) && !in.failed()) {
        debug_line(client.engine, "P2P message from " + std::to_string(sender) + " with " +
                                      std::to_string(count) + " arguments");
    }
    // The braces make a list of two values, not message_id copies of the count.
    std::vector<Value> arguments{message_id, count};
    // The count is the sender's word and may be up to 255, so the loop also ends as soon as the
    // message runs out.
    for (int i = 0; i < count && !in.failed(); ++i) {
        arguments.push_back(read_value(client, in));
    }
    // A message cut short queues no action, not even with the values read so far.
    if (!in.failed()) {
        XAction(client, ActionType::p2p, sender).arguments = std::move(arguments);
    }
}

void handle_p2p(Client& client, const Action& action) {
    if (!client.engine.scripts.find(client.callbacks.script_p2p)) {
        XServer_error(client, "Received a P2P message, but no script is set to handle P2P "
                              "messages. shs_script_set_p2p(script) should be called before any "
                              "P2P messages are received.");
        return;
    }
    // The sender takes the place of the count: the arguments 7, 2, "a", 5 from player 3 reach the
    // script as 7, 3, "a", 5.
    std::vector<Value> arguments{action.argument(0), action.from};
    for (std::size_t n = first_value_argument; n < action.arguments.size(); ++n) {
        arguments.push_back(action.arguments[n]);
    }
    script_call(client.engine, client.callbacks.script_p2p, arguments);
}

} // namespace tolvane
