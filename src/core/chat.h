// The service's own chat: lines on their way to and from the chat overlay.
#pragma once

#include "core/actions.h"
#include "core/wire/frames.h"
#include "engine/geometry.h"

namespace tolvane {

// The two senders that are no players.
inline constexpr PlayerId chat_sender_service = 65535;
inline constexpr PlayerId chat_sender_nameless = 65534;

/// Sends a line to the other players.
void XServer_chat_send_message(Client& client, std::string_view text, Color color);

/// Tells the service whether the own lines are for the own team alone.
void XServer_chat_set_mode(Client& client, bool team_only);

void receive_chat(Client& client, wire::Message& in);
void handle_chat_line(Client& client, const Action& action);

} // namespace tolvane
