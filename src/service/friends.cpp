/*
 * Keeps friendships as pairs of requests in the store: a row from each account to the other makes
 * them friends, and a single row is a request still open. Logging in, logging out and a request
 * that completes a pair each look up which friends are online and send news to them. Nothing about
 * friends is cached here, so the store and the hub's list of players decide every answer.
 */
#include "service/friends.h"

#include "service/accounts.h"
#include "service/hub.h"
#include "service/send.h"

#include <algorithm>

namespace tolvane::service {
namespace {

using wire::ToClient;

struct Friend {
    AccountId account;
    std::string name;
};

// The player must have an account; callers reach this only for players who do.
Friend as_friend(const Player& player) {
    return {*player.account, player.name};
}

// Joins each request with its reverse, so requests answered by one side alone are left out. A
// guest gets an empty list.
std::vector<Friend> friends_of(Hub& hub, const Player& player) {
    std::vector<Friend> friends;
    if (player.account) {
        for (const Store::Row& row : hub.store.rows(
                 "SELECT id, name FROM friend_requests AS there"
                 " JOIN friend_requests AS back"
                 " ON back.asker = there.asked AND back.asked = there.asker"
                 " JOIN accounts ON id = there.asked WHERE there.asker = ? ORDER BY name",
                 {*player.account})) {
            friends.push_back({row[0].integer(), to_text(row[1])});
        }
    }
    return friends;
}

// Guests have no account and so never match.
Player* find_online(const Hub& hub, AccountId account) {
    const auto found =
        std::find_if(hub.players.begin(), hub.players.end(),
                     [&](const Player* player) { return player->account == account; });
    return found == hub.players.end() ? nullptr : *found;
}

void tell(Player& player, ToClient news, const Friend& about) {
    send(player.peer, news, {U32{static_cast<std::uint32_t>(about.account)}, String{about.name}});
}

/// Adds a friend to the player's list; if that one is online, each hears so of the other.
void meet(Hub& hub, Player& player, const Friend& other) {
    tell(player, ToClient::friend_record, other);
    if (Player* online = find_online(hub, other.account)) {
        tell(player, ToClient::friend_online, other);
        tell(*online, ToClient::friend_record, as_friend(player));
        tell(*online, ToClient::friend_online, as_friend(player));
    }
}

// If A asks B first, only the row from A to B exists and A gets `asked`. When B then asks A, both
// rows exist, so the two meet and B gets `friends`.
FriendResult ask(Hub& hub, Player& player, std::string_view name) {
    const std::optional<Account> other = find_account(hub.store, name);
    if (!player.account || !other || other->id == player.account) {
        return FriendResult::refused;
    }
    const bool is_new = hub.store.write("INSERT OR IGNORE INTO friend_requests VALUES (?, ?)",
                                        {*player.account, other->id}) > 0;
    if (!hub.store.exists("SELECT 1 FROM friend_requests WHERE asker = ? AND asked = ?",
                          {other->id, *player.account})) {
        return FriendResult::asked;
    }
    // Asking again for someone who is already a friend adds no row, so neither side is told twice.
    if (is_new) {
        meet(hub, player, {other->id, other->name});
    }
    return FriendResult::friends;
}

} // namespace

void greet_friends(Hub& hub, Player& player) {
    for (const Friend& other : friends_of(hub, player)) {
        meet(hub, player, other);
    }
}

void take_leave_of_friends(Hub& hub, const Player& player) {
    // Reads the player's account, so it has to run while that is still set.
    for (const Friend& other : friends_of(hub, player)) {
        if (Player* online = find_online(hub, other.account)) {
            tell(*online, ToClient::friend_offline, as_friend(player));
        }
    }
}

void receive_friend_request(Hub& hub, Player& player, wire::Message& in) {
    const std::string_view name = wire::XServer_readstring(in);
    if (!in.failed()) {
        // The request is handled before its result is sent, so a new friend's record is queued
        // ahead of the answer.
        send(player.peer, ToClient::friend_request_result, {U8{ask(hub, player, name)}});
    }
}

} // namespace tolvane::service
