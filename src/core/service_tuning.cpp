/*
 * Frames two requests to the service and passes the answer to one of them on as an action.
 */
#include "core/service_tuning.h"

#include "core/client.h"

namespace tolvane {

void shs_optimize_set_sending_policy(Client& client, int subject, std::uint8_t policy) {
    XServer_preparesend(client).s32(subject).u8(policy);
    XServer_send(client, wire::ToService::sending_policy);
}

int shs_optimize_request_data_update(Client& client, int first, int second, std::string_view text) {
    const int request = random_int(client.engine.random, 1, INT32_MAX);
    // The id leads the message, ahead of both numbers and the text; the caller gets the same
    // number back.
    XServer_writestring(XServer_preparesend(client).s32(request).s32(first).s32(second), text);
    XServer_send(client, wire::ToService::data_update_request);
    return request;
}

void receive_data_update_result(Client& client, wire::Message& in) {
    if (const int value = in.s32(); !in.failed()) {
        XAction(client, ActionType::data_update_result, value);
    }
}

} // namespace tolvane
