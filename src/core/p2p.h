// P2P messages: a number and a few values, which the service relays to other clients.
#pragma once

#include "core/actions.h"
#include "core/argument.h"
#include "core/wire/frames.h"

#include <array>

namespace tolvane {

inline constexpr int p2p_slot_count = 16;

/// The message being built.
struct P2p {
    P2p() { argument.fill(0); }

    std::array<Value, p2p_slot_count> argument;
    int argument_count = 0;
};

/// Sends a message to a player, or to a group that the service knows by a number such as -1. An id
/// outside 0 to 255, more than 16 values or too long a text is reported, and nothing is sent.
void shs_p2p_send(Client& client, int message_id, PlayerId target,
                  std::initializer_list<Argument> values = {});
void shs_p2p_send(Client& client, int message_id, PlayerId target, std::span<const Value> values);

/// Fills a slot of the next message, which then has at least `slot` + 1 values.
void XServer_p2p_set_real(Client& client, int slot, double value);
void XServer_p2p_set_string(Client& client, int slot, std::string_view value);

/// Sends the slots in use. They keep their values, but none is in use afterwards.
void XServer_p2p_send(Client& client, int message_id, PlayerId target);

void receive_p2p(Client& client, wire::Message& in);
void handle_p2p(Client& client, const Action& action);

} // namespace tolvane
