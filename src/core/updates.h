// Whether there is a newer version of the game. This client cannot download one, or any other file:
// asking it to is a fatal error.
#pragma once

#include "core/argument.h"
#include "core/wire/frames.h"

namespace tolvane {

struct Client;

struct Updates {
    bool update_avaiable = false;
    bool received_update = false; ///< The service has answered the game's version.
    bool update_canapply = true;
};

/// 1 when there is an update, 0 when there is none, -1 until the service has answered.
int shs_update_check(const Client& client);

// Each of these five ends the program with a text that names what is not supported.

void shs_update_start(Client& client);
double shs_update_progress(Client& client);
bool shs_update_isfinished(Client& client);
void shs_request_resource(Client& client, const Argument& first, const Argument& second,
                          const Argument& third, const Argument& fourth);
void XServer_request_file(Client& client);

/// Ends the game, so that an update could take its place. Only the first call does anything.
void shs_update_apply(Client& client);

/// The last step before the game ends for an update. With no download, it has nothing to finish.
void XServer_update_finish(Client& client);

void receive_update_available(Client& client, wire::Message& in);
void receive_no_update(Client& client, wire::Message& in);

} // namespace tolvane
