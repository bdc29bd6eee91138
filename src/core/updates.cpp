/*
 * Stores the service's answer about the game version and reports it, with a separate flag to tell
 * "no update" from "no answer yet". The download calls end in a FatalError carrying the name of
 * the feature, and a resource request gets there through XServer_request_file.
 */
#include "core/updates.h"

#include "core/client.h"

#include <utility>

namespace tolvane {
namespace {

[[noreturn]] void stop_unsupported(const std::string& feature) {
    throw FatalError(feature +
                     " is not supported in the Networking API version of Skeinhall Server :(");
}

void note_answer(Updates& updates, bool available) {
    updates.update_avaiable = available;
    updates.received_update = true;
}

} // namespace

int shs_update_check(const Client& client) {
    return client.updates.received_update ? client.updates.update_avaiable : -1;
}

void shs_update_start(Client&) {
    stop_unsupported("shs_update_start");
}

double shs_update_progress(Client&) {
    stop_unsupported("shs_update_progress");
}

bool shs_update_isfinished(Client&) {
    stop_unsupported("shs_update_isfinished");
}

void shs_request_resource(Client& client, const Argument&, const Argument&, const Argument&,
                          const Argument&) {
    XServer_request_file(client);
}

void XServer_request_file(Client&) {
    stop_unsupported("File downloading");
}

void shs_update_apply(Client& client) {
    // The flag is cleared before the quit begins, so a further call made while the game is ending
    // does nothing.
    if (std::exchange(client.updates.update_canapply, false)) {
        XServer_update_finish(client);
        game_quit(client.engine);
    }
}

void XServer_update_finish(Client&) {}

void receive_update_available(Client& client, wire::Message&) {
    note_answer(client.updates, true);
}

void receive_no_update(Client& client, wire::Message&) {
    note_answer(client.updates, false);
}

} // namespace tolvane
