// Moderation requests. Whether this player may make them is for the service to judge.
#pragma once

#include "core/wire/ids.h"

#include <string_view>

namespace tolvane {

struct Client;

/// Asks the service to log that player out, telling them `reason`.
void shs_admin_kick(Client& client, PlayerId player, std::string_view reason);

/// Asks the service to ban that player. What `term` counts is the service's choice.
void shs_admin_ban(Client& client, PlayerId player, std::string_view reason, int term);

/// Asks the service to lift the ban on the account with that name.
void shs_admin_unban(Client& client, std::string_view name);

} // namespace tolvane
