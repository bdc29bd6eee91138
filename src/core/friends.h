// The account's friends, known by their user ids, which are not player ids. Anyone who is no friend
// reads as 0, false or the empty text.
#pragma once

#include "core/actions.h"
#include "core/argument.h"
#include "core/roster.h"
#include "core/wire/frames.h"

namespace tolvane {

struct FriendRecord {
    std::int64_t user_id = 0;
    std::string name;
    bool online = false;
};

struct Friends {
    Roster<std::int64_t, FriendRecord> records;
    ScriptId friendrequest_callb = ScriptId::none; ///< Logout keeps it.
};

int shs_friend_count(const Client& client);
/// The user id at `index`, in the order in which the service listed them.
std::int64_t shs_friend_get(const Client& client, int index);
bool shs_friend_isonline(const Client& client, std::int64_t user);
std::string shs_friend_name(const Client& client, std::int64_t user);

/// Asks an account to be a friend. `callback`, a `ScriptId`, is called with the service's result.
void shs_friend_send_request(Client& client, const Argument& name, const Argument& callback);
/// The same, keeping the callback of the last request.
void XServer_friend_send_request(Client& client, std::string_view name);

void receive_friend_record(Client& client, wire::Message& in);
void receive_friend_online(Client& client, wire::Message& in);
void receive_friend_offline(Client& client, wire::Message& in);
void receive_friend_request_result(Client& client, wire::Message& in);
void handle_friend_online(Client& client, const Action& action);
void handle_friend_offline(Client& client, const Action& action);
void handle_friend_request_result(Client& client, const Action& action);

} // namespace tolvane
