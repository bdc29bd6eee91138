/*
 * Keeps the friend roster in step with the service and answers the friend queries from it. Records
 * arrive with a user id and a name; later presence messages set `online` and raise an action,
 * whose handler shows a notice. Requests go the other way: the callback waits in `client.friends`
 * until the result comes back as an action that calls it.
 */
#include "core/friends.h"

#include "core/client.h"

namespace tolvane {
namespace {

// Braced initialisers are evaluated left to right, so the id is read before the name. The record
// means something once the caller has tested `in.failed()`.
FriendRecord read_friend(wire::Message& in) {
    return {.user_id = in.u32(), .name = std::string(XServer_readstring(in))};
}

void receive_presence(Client& client, wire::Message& in, bool online) {
    const std::int64_t user = read_friend(in).user_id;
    // A user who is not in the roster is passed over without an action, so presence takes effect
    // once that friend's record has arrived. The name in the message is read but not stored.
    if (FriendRecord* known = client.friends.records.find(user); known && !in.failed()) {
        known->online = online;
        XAction(client, online ? ActionType::friend_online : ActionType::friend_offline, user);
    }
}

} // namespace

int shs_friend_count(const Client& client) {
    return client.friends.records.count();
}

std::int64_t shs_friend_get(const Client& client, int index) {
    const FriendRecord* record = client.friends.records.at(index);
    return record ? record->user_id : 0;
}

bool shs_friend_isonline(const Client& client, std::int64_t user) {
    const FriendRecord* record = client.friends.records.find(user);
    return record && record->online;
}

std::string shs_friend_name(const Client& client, std::int64_t user) {
    const FriendRecord* record = client.friends.records.find(user);
    return record ? record->name : "";
}

void shs_friend_send_request(Client& client, const Argument& name, const Argument& callback) {
    if (!name.is_text() || !callback.is_number()) {
        XServer_error(client, "server_friend_send_request: Expected a string as the first arument "
                              "and a real as the second argument. Keep in mind a callback script "
                              "should be provided as a resource, not as a script. There shouldn't "
                              "be quotes around the script name.");
    } else if (require_sendable(client, name.text())) {
        // All requests share this one slot. A second request made before the first result arrives
        // replaces the script, and both results then go to the newer one.
        client.friends.friendrequest_callb = to_script(callback);
        XServer_friend_send_request(client, name.text());
    }
}

void XServer_friend_send_request(Client& client, std::string_view name) {
    send_text(client, wire::ToService::friend_request, name);
}

void receive_friend_record(Client& client, wire::Message& in) {
    if (const FriendRecord record = read_friend(in); !in.failed()) {
        client.friends.records.add(record.user_id, record);
        debug_mode_line(client, "Friend " + record.name);
    }
}

void receive_friend_online(Client& client, wire::Message& in) {
    receive_presence(client, in, true);
}

void receive_friend_offline(Client& client, wire::Message& in) {
    receive_presence(client, in, false);
}

void receive_friend_request_result(Client& client, wire::Message& in) {
    if (const int result = in.u8(); !in.failed()) {
        // The result is passed twice, as the action's `from` and as its argument; the handler
        // below gives argument 0 to the script.
        XAction1(client, ActionType::friend_request_result, result, result);
    }
}

void handle_friend_online(Client& client, const Action& action) {
    show_notice(client, Notice::friend_online, shs_friend_name(client, action.from));
}

void handle_friend_offline(Client& client, const Action& action) {
    show_notice(client, Notice::friend_offline, shs_friend_name(client, action.from));
}

void handle_friend_request_result(Client& client, const Action& action) {
    script_call(client.engine, client.friends.friendrequest_callb, {action.argument(0)});
}

} // namespace tolvane
