#include "core/login.h"

#include "core/client.h"
#include "core/digest/login_digests.h"
#include "utf8/utf8.h"

#include <algorithm>
#include <utility>

namespace tolvane {
namespace {

using wire::LoginError;
using wire::LoginKind;

/// In characters: the length travels in one byte.
constexpr std::size_t longest_password = 255;
constexpr int notice_hold_seconds = 2;

LoginKind kind_of(const Login& login) {
    if (!login.token.empty()) {
        return LoginKind::token;
    }
    return login.password.empty() ? LoginKind::guest : LoginKind::password;
}

/// Whether the pending credentials fit a request. If they do not, that is reported.
bool require_sendable_credentials(Client& client) {
    const Login& login = client.login;
    if (kind_of(login) == LoginKind::password && utf8_length(login.password) > longest_password) {
        XServer_error(client, "A password cannot be longer than 255 characters.");
        return false;
    }
    return require_sendable(client, login.username) && require_sendable(client, login.token);
}

void forget_credentials(Login& login) {
    login.username.clear();
    login.password.clear();
    login.token.clear();
}

// The action of a finished login carries its own code. Two answers can arrive in one frame, as
// after a double click, and the second overwrites `Login::error` before the first is handled.
constexpr int code_argument = 0;
constexpr int never_sent_argument = 1;

/// Ends a login that was never sent, on which the connection has no bearing.
void refuse_login(Client& client) {
    forget_credentials(client.login);
    std::erase(client.network.socket_script_queue, deferred_login);
    client.login.error = number_of(LoginError::wrong_password);
    XAction(client, ActionType::login_finished).arguments = {client.login.error, true};
}

/// However often it is asked for, one login waits: it takes the latest credentials with it.
void defer_login(Client& client) {
    shs_connect(client);
    const std::deque<ScriptId>& waiting = client.network.socket_script_queue;
    if (std::ranges::find(waiting, deferred_login) == waiting.end()) {
        XServer_script_push(client, deferred_login);
    }
}

void send_login_request(Client& client) {
    const Login& login = client.login;
    const LoginKind kind = kind_of(login);
    wire::Writer& out = XServer_preparesend(client).u8(number_of(kind));
    wire::XServer_writestring(out, login.username);
    if (kind == LoginKind::token) {
        wire::XServer_writestring(out, login.token);
    } else if (kind == LoginKind::password) {
        const wire::Credentials& shared = client.settings.credentials;
        const LoginDigests digests =
            login_digests(login.username, login.password, shared.login_salt_1, shared.login_salt_2);
        wire::XServer_writestring(out, digests.first);
        out.u8(static_cast<std::uint8_t>(utf8_length(login.password)));
        wire::XServer_writestring(out, digests.second);
    }
    XServer_send(client, wire::ToService::login);
}

/// The code for the finish, which must never take a client that is logged out for a success.
int finish_code(const Client& client, const Action& action) {
    if (!shs_info_isconnected(client) && action.argument(never_sent_argument).is_missing()) {
        return number_of(LoginError::disconnected);
    }
    const int code = static_cast<int>(action.argument(code_argument).integer());
    const bool false_success = code == number_of(LoginError::none) && !client.login.loggedin;
    return false_success ? number_of(LoginError::could_not_connect) : code;
}

} // namespace

void shs_login_set_username(Client& client, std::string_view username) {
    client.login.username = username;
}

void shs_login_set_password(Client& client, std::string_view password) {
    client.login.password = password;
}

void shs_login_set_token(Client& client, std::string_view token) {
    client.login.token = token;
}

void shs_login_execute(Client& client, const Argument& finish) {
    if (!XServer_is_real(finish)) {
        XServer_error(client, "server_login_execute: Expected the first argument to be a real, but "
                              "found a string. Please note there should be no quotes around the "
                              "scripts' name.");
        return;
    }
    client.switches.hide_login = notice_hold_seconds * client.engine.room_speed;
    client.login.finish_script = to_script(finish);
    client.login.window_waits =
        client.login.window_waits || client.login.finish_script == built_in_window;
    XServer_login_execute(client);
}

void XServer_login_execute(Client& client) {
    client.identity.isguest = false;
    if (!require_sendable_credentials(client)) {
        refuse_login(client);
        return;
    }
    if (!shs_info_isconnected(client)) {
        defer_login(client);
        return;
    }
    // The connection may have come up in this very frame, ahead of a login that waits for it.
    std::erase(client.network.socket_script_queue, deferred_login);
    send_login_request(client);
    client.identity.name = client.login.username;
    forget_credentials(client.login);
}

int shs_login_errorcode(const Client& client) {
    return shs_info_isconnected(client) ? client.login.error : number_of(LoginError::disconnected);
}

std::string shs_login_error_tostring(Client& client, int errorcode) {
    XServer_verify(client);
    using enum LoginError;
    switch (errorcode) {
    case number_of(none): return "Server is not responding to login request. Please try again.";
    case number_of(password_required):
        return "A password is required when logging in to an account!";
    case number_of(no_such_account):
        return "You can't login with a password when the account doesn't exists. Please register "
               "first!";
    case number_of(wrong_password): return "Wrong password!";
    case number_of(server_full): return "Server full: there's too many people playing!";
    case number_of(name_in_use): return "You can't login twice with the same name!";
    case number_of(already_logged_in):
        return "You're already logged in! (Please contact the developer)";
    case number_of(banned_from_game):
        return "You have been banned from this game! (contact admin/developer for more info)";
    case number_of(banned_from_service):
        return "You've been banned from Skeinhall Server (For more info, see " +
               client.settings.web_address + ")";
    case number_of(invalid_name): return "Username contains invalid characters";
    case number_of(name_in_highscores):
        return "The username has already been used in the highscores";
    case number_of(could_not_connect): return "Could not connect to server";
    default: return "Unknown errorcode " + std::to_string(errorcode);
    }
}

bool shs_info_isloggedin(const Client& client) {
    return client.login.loggedin && shs_info_isconnected(client);
}

void XServer_logout(Client& client) {
    send_empty(client, wire::ToService::logout);
    XServer_flush(client);
    forget_login(client);
}

void forget_login(Client& client) {
    client.login.loggedin = false;
    client.ini.player.values.clear();
    client.shared = {};
    client.achievements.records.clear();
    client.statistics.clear();
    client.friends.records.clear();
    client.players.clear();
    client.sync_registry = {};
    client.teams.team_score = {};
    client.p2p = {};
    client.sessions.list.clear();
}

void receive_login_answer(Client& client, wire::Message& in) {
    using enum wire::LoginStatus;
    const wire::LoginStatus status{in.u8()};
    const int error = status == refused ? in.u8() : 0;
    const std::string_view code = status == save_code ? wire::read_terminated_text(in) : "";
    if (in.failed()) {
        return;
    }
    Login& login = client.login;
    if (status == refused) {
        login.error = error;
    } else if (status == accepted) {
        login.loggedin = true;
        login.error = number_of(LoginError::none);
    } else if (status == save_code) {
        login.save_code = code;
    }
    XAction1(client, ActionType::login_finished, 0, login.error);
}

void receive_auth_token(Client& client, wire::Message& in) {
    const std::string_view token = wire::XServer_readstring(in);
    if (!in.failed()) {
        XAction1(client, ActionType::auth_token, 0, token);
    }
}

void handle_login_finished(Client& client, const Action& action) {
    const int code = finish_code(client, action);
    Login& login = client.login;
    if (login.finish_script == built_in_window) {
        login.window_waits = false;
        client.windows->login_callback(code);
    } else {
        // A login refused before it was sent is the game's own; the window's is still on the way.
        const bool sent = action.argument(never_sent_argument).is_missing();
        if (sent && std::exchange(login.window_waits, false)) {
            client.windows->login_answer_taken();
        }
        script_call(client.engine, login.finish_script, {code});
    }
}

} // namespace tolvane
