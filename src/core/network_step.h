// The client's traffic of one frame: what has arrived is handled, and what has changed is sent.
#pragma once

#include "engine/resources.h"

#include <deque>

namespace tolvane {

struct Client;

/// In place of a deferred script: the login that waits for the connection.
inline constexpr ScriptId deferred_login{-3};

struct NetworkStep {
    std::deque<ScriptId> socket_script_queue; ///< What waits until the connection stands.
};

/// Handles every complete message that has arrived.
void receive_messages(Client& client);

/// Handles every complete message; while logged in, frames what has changed; runs the deferred
/// scripts; smooths the other players' positions; and flushes.
void XServer_step(Client& client);

/// Defers a script, or `deferred_login`, to the next network step in which the connection stands.
void XServer_script_push(Client& client, ScriptId script);

} // namespace tolvane
