// Making an account, and asking whether a name has one. Neither needs a login.
#pragma once

#include "core/actions.h"
#include "core/argument.h"
#include "core/name_map.h"
#include "core/wire/frames.h"

namespace tolvane {

struct Client;

/// What `shs_login_player_has_account` gives until the service has answered.
inline constexpr int account_unknown = -1;

struct Registration {
    ScriptId finish_script = ScriptId::none;
    int status = -2;             ///< A `wire::RegisterStatus` once the service has answered.
    NameMap<int> login_accounts; ///< The service's answer for every name asked after.
};

/// Asks for a new account; the service does all the checking. `finish`, a `ScriptId` or
/// `built_in_window`, is called with `shs_register_errorcode` when it has answered. False, after
/// its error is reported, when nothing was sent.
bool shs_register(Client& client, std::string_view username, std::string_view password,
                  std::string_view password_again, std::string_view email, const Argument& finish);

/// The status of the last answer: 1 for a success, and -2 before any.
int shs_register_errorcode(const Client& client);

/// What to tell the player about a registration that ended with `status`.
std::string shs_register_error_tostring(Client& client, int status);

/// 0 when `name` has no account, `account_unknown` until the service has said, and anything else
/// when it has one. Only the first call for a name asks the service.
int shs_login_player_has_account(Client& client, std::string_view name);

/// Records that `name` has just been registered, whatever the service said about it before.
void remember_account(Client& client, std::string_view name);

/// Forgets the questions that a lost connection will never answer, so that they are asked again.
void forget_open_account_questions(Client& client);

void receive_registration_answer(Client& client, wire::Message& in);
void receive_has_account(Client& client, wire::Message& in);
void handle_register_finished(Client& client, const Action& action);

} // namespace tolvane
