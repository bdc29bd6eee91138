// The table that says what each type of action does.
#pragma once

namespace tolvane {

struct Client;

/// Handles the queued actions in order, those queued meanwhile included, but no more than 10,000.
/// Does nothing inside a callback.
void dispatch_actions(Client& client);

} // namespace tolvane
