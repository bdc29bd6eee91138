// The table that says which handler each message of the service goes to.
#pragma once

#include "core/wire/frames.h"

namespace tolvane {

struct Client;

/// Runs the message's handler. A handler reads all its fields, and changes nothing if one of them
/// was missing.
void dispatch_message(Client& client, wire::Message& message);

} // namespace tolvane
