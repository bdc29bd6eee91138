/*
 * Takes a connection from a login request to a player whom the others can see, and back again. A
 * request is read whole, then judged by its kind; guests and tokens are judged at once, while a
 * password is checked in an errand that finishes later. Each way in ends in `admit`, which puts
 * the player into the hub's list and its set of online names before it tells anyone, and `log_out`
 * undoes both before it tells them. A wrong password or token leads to an answer that is held
 * back.
 */
#include "service/login.h"

#include "service/accounts.h"
#include "service/friends.h"
#include "service/greeting.h"
#include "service/hub.h"
#include "service/ini.h"
#include "service/location.h"
#include "service/moderation.h"
#include "service/presence.h"
#include "service/progress.h"
#include "service/relay.h"
#include "service/send.h"
#include "utf8/utf8.h"

#include <algorithm>

namespace tolvane::service {
namespace {

using wire::LoginError;
using wire::LoginKind;
using wire::ToClient;

struct LoginRequest {
    LoginKind kind;
    std::string name;
    LoginDigests digests;
    std::string token;
};

LoginRequest read_request(wire::Reader& in) {
    // Initialisers in braces are evaluated from left to right, so the kind is read off the message
    // before the name.
    LoginRequest request{LoginKind{in.u8()}, std::string(wire::XServer_readstring(in))};
    if (request.kind == LoginKind::password) {
        request.digests.first = wire::XServer_readstring(in);
        in.u8(); // The password's length, which is better not known.
        request.digests.second = wire::XServer_readstring(in);
    } else if (request.kind == LoginKind::token) {
        request.token = wire::XServer_readstring(in);
    } else if (request.kind != LoginKind::guest) {
        // A kind that is not known fails the message, and `receive_login` then drops it without an
        // answer.
        in.fail();
    }
    return request;
}

void refuse(Peer& peer, LoginError error) {
    send(peer, ToClient::login_answer, {U8{wire::LoginStatus::refused}, U8{error}});
}

/// Holds back the answer, and with it whatever the client has sent since, such as its next guess.
void refuse_guess(Hub& hub, Peer& peer, std::string_view name) {
    peer.guessed = hub.host.uptime();
    peer.guessed_account = lower_case(name);
    // Asked before this guess is counted, so that the figure covers only the earlier ones.
    peer.wrong_before = recent_wrong_guesses(hub.guesses, peer.address, peer.guessed);
    peer.answer_due =
        count_wrong_guess(hub.guesses, peer.address, peer.guessed_account, peer.guessed);
    peer.due_answer = [&peer] { refuse(peer, LoginError::wrong_password); };
}

/// What stands in the way of someone who has shown that the name is theirs.
LoginError obstacle(Hub& hub, std::string_view name) {
    if (is_banned(hub, name)) {
        return LoginError::banned_from_game;
    }
    // The set holds lower-case names, so "Anna" and "ANNA" cannot be online together.
    if (hub.names_online.contains(lower_case(name))) {
        return LoginError::name_in_use;
    }
    if (hub.players.size() >= hub.settings.limits.players) {
        return LoginError::server_full;
    }
    return LoginError::none;
}

/// Counts this login, and returns how many the account has had.
std::uint32_t count_login(Hub& hub, const Player& player) {
    if (!player.account) {
        return 1;
    }
    // The count is raised first, so the number returned includes this login: 4 before gives 5.
    hub.store.write("UPDATE accounts SET logins = logins + 1 WHERE id = ?", {*player.account});
    const Value logins =
        hub.store.single("SELECT logins FROM accounts WHERE id = ?", {*player.account});
    return static_cast<std::uint32_t>(logins.integer());
}

void send_identity(Hub& hub, Player& player) {
    Peer& peer = player.peer;
    send(peer, ToClient::own_player_id, {S64{player.id}});
    send(peer, ToClient::own_name, {String{player.name}});
    send(peer, ToClient::own_admin_rights, {U8{player.moderator}});
    if (!player.account) {
        send(peer, ToClient::own_guest);
    }
    const Limits& limits = hub.settings.limits;
    send(peer, ToClient::limits,
         {S32{static_cast<std::int32_t>(limits.game_ini)},
          S32{static_cast<std::int32_t>(limits.player_ini)}, U32{count_login(hub, player)}});
    const Location location = location_of(hub.settings.country);
    send(peer, ToClient::location,
         {U32{location.iso_number}, String{location.code}, String{location.name},
          String{location.languages}});
}

/// The answer comes last: a game that hears it fills in every value that it has not been sent.
void admit(Hub& hub, Peer& peer, const std::string& name, std::optional<AccountId> account) {
    // Asked here, after a password has been checked, because the name may have been taken or the
    // service filled up in the meantime.
    if (const LoginError error = obstacle(hub, name); error != LoginError::none) {
        return refuse(peer, error);
    }
    Player& player = peer.player.emplace(Player{peer, hub.next_player_id++, name, account});
    // Connected at 0 s, logged in at 5, out at 60 and in again at 70 makes 5 + 10 = 15 s without a
    // login.
    peer.without_login_before += hub.host.uptime() - peer.without_login_since;
    player.moderator = account && is_moderator_name(hub, name);
    // Ids only grow, so appending keeps the list sorted by id, on which the binary search of
    // `find_player` rests. The list points into `peer.player`, so the pointer must leave it before
    // that is reset.
    hub.players.push_back(&player);
    hub.names_online.insert(lower_case(name));
    start_reading_news(peer);
    hub.host.log(name + " logged in from " + peer.address);

    send_time(hub, peer);
    send_identity(hub, player);
    send_progress(hub, player);
    send_highscores(hub, player);
    greet_friends(hub, player);
    send_game_ini(hub, peer);
    load_player_ini(hub, player);
    send_globals(hub, player);
    announce_login(hub, player);
    enter_lobby(hub, player);
    send(peer, ToClient::login_answer, {U8{wire::LoginStatus::accepted}});
}

void check_password(Hub& hub, Peer& peer, const Account& account, const LoginRequest& request) {
    // Shared by both functions, the first of which writes it and the second reads it. It starts
    // out false. Account and request are copied, since the caller's may be gone by then.
    const auto opens = std::make_shared<bool>();
    start_errand(
        hub, peer, account.name,
        [opens, account, request] {
            *opens = password_opens(account, request.name, request.digests);
        },
        [&hub, &peer, opens, account] {
            if (!*opens) {
                return refuse_guess(hub, peer, account.name);
            }
            admit(hub, peer, account.name, account.id);
            // `admit` may have refused after all, as with a banned name; then there is no player,
            // and no token is issued.
            if (peer.player) {
                send(peer, ToClient::auth_token,
                     {String{issue_token(hub.store, account.id, hub.host.calendar_seconds())}});
            }
        });
}

} // namespace

Player* find_player(const Hub& hub, PlayerId id) {
    const auto found =
        std::lower_bound(hub.players.begin(), hub.players.end(), id,
                         [](const Player* player, PlayerId wanted) { return player->id < wanted; });
    return found == hub.players.end() || (*found)->id != id ? nullptr : *found;
}

void log_out(Hub& hub, Peer& peer) {
    if (!peer.player) {
        return;
    }
    Player& player = *peer.player;
    // The player leaves the news, the list and the online names first: the notice of its leaving
    // excepts nobody and takes the list's size as the number of its readers. The reset must follow
    // every step that uses `player`.
    stop_reading_news(peer);
    std::erase(hub.players, &player);
    hub.names_online.erase(lower_case(player.name));
    leave_session(hub, player);
    announce_logout(hub, player);
    take_leave_of_friends(hub, player);
    release_block_locks(hub, player);
    hub.host.log(player.name + " logged out");
    peer.player.reset();
    peer.without_login_since = hub.host.uptime();
}

void receive_login(Hub& hub, Peer& peer, wire::Message& in) {
    const LoginRequest request = read_request(in);
    if (in.failed()) {
        return;
    }
    const std::optional<Account> account = find_account(hub.store, request.name);
    if (peer.player) {
        refuse(peer, LoginError::already_logged_in);
    } else if (!is_valid_name(request.name)) {
        refuse(peer, LoginError::invalid_name);
    } else if (request.kind == LoginKind::guest) {
        account ? refuse(peer, LoginError::password_required)
                : admit(hub, peer, request.name, std::nullopt);
    } else if (!account) {
        refuse(peer, LoginError::no_such_account);
    } else if (request.kind == LoginKind::password) {
        check_password(hub, peer, *account, request);
    } else if (token_opens(hub.store, account->id, request.token, hub.host.calendar_seconds())) {
        admit(hub, peer, account->name, account->id);
    } else {
        refuse_guess(hub, peer, account->name);
    }
}

void receive_logout(Hub& hub, Peer& peer, wire::Message&) {
    log_out(hub, peer);
}

} // namespace tolvane::service
