// Logging in, as a guest, with a password or with a token, and logging out again.
#pragma once

#include "core/actions.h"
#include "core/argument.h"
#include "core/wire/frames.h"

namespace tolvane {

struct Client;

struct Login {
    // The credentials of the next request, which empties them.
    std::string username;
    std::string password;
    std::string token;

    ScriptId finish_script = ScriptId::none;
    /// The login window has handed over a login, and the next answer to a sent login frees it, even
    /// when a script that the game set since takes that answer.
    bool window_waits = false;
    int error = 0; ///< A `wire::LoginError`, or any other code that the service sent.
    std::string save_code;
    bool loggedin = false;
};

void shs_login_set_username(Client& client, std::string_view username);
void shs_login_set_password(Client& client, std::string_view password);
/// A token wins over a password. With neither, the login is a guest's.
void shs_login_set_token(Client& client, std::string_view token);

/// Logs in with the credentials set before. `finish`, a `ScriptId` or `built_in_window`, is called
/// with `shs_login_errorcode` when the service has answered.
void shs_login_execute(Client& client, const Argument& finish);

/// Sends the login request; without a connection, asks for one and defers the request.
void XServer_login_execute(Client& client);

/// The code of the last answer: 0 for a success, and 24 whenever the connection is down.
int shs_login_errorcode(const Client& client);

/// What to tell the player about a login that ended with `errorcode`.
std::string shs_login_error_tostring(Client& client, int errorcode);

/// Whether the client is logged in and still connected.
bool shs_info_isloggedin(const Client& client);

/// Tells the service at once, and forgets everything that belongs to this login.
void XServer_logout(Client& client);

/// Forgets everything that belongs to this login, without telling the service.
void forget_login(Client& client);

void receive_login_answer(Client& client, wire::Message& in);
void receive_auth_token(Client& client, wire::Message& in);
void handle_login_finished(Client& client, const Action& action);

} // namespace tolvane
