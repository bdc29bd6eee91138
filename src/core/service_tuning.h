// Two requests about what the service sends this client, and when. What their numbers and the text
// mean is the service's choice: the client only passes them on.
#pragma once

#include "core/wire/frames.h"

#include <string_view>

namespace tolvane {

struct Client;

void shs_optimize_set_sending_policy(Client& client, int subject, std::uint8_t policy);

/// Returns the request's id, a random number from 1 to 2,147,483,647. The answer goes to the
/// data-update-result script.
int shs_optimize_request_data_update(Client& client, int first, int second, std::string_view text);

void receive_data_update_result(Client& client, wire::Message& in);

} // namespace tolvane
