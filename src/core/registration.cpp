/*
 * Sends requests to make an account and questions about whether a name has one, and takes in the
 * answers. The answer to a registration sets the kept status and raises an action, whose handler
 * calls the finish script that the request stored. Answers about names collect in
 * `login_accounts`, where `account_unknown` marks a question still open; such marks must be erased
 * when a connection is lost, or those names would not be asked after again.
 */
#include "core/registration.h"

#include "core/client.h"

namespace tolvane {
namespace {

/// False when a field was too long to send.
bool XServer_register_execute(Client& client, std::string_view username, std::string_view password,
                              std::string_view password_again, std::string_view email) {
    wire::Writer& out = XServer_preparesend(client);
    // The two passwords are not compared here: a difference comes back as the status
    // `passwords_differ`.
    for (const std::string_view field : {username, password, password_again, email}) {
        wire::XServer_writestring(out, field);
    }
    return XServer_send(client, wire::ToService::registration);
}

int XServer_login_player_has_account(Client& client, std::string_view name) {
    if (name.empty()) {
        return 0;
    }
    NameMap<int>& accounts = client.registration.login_accounts;
    if (const int* answer = find_named(accounts, name)) {
        return *answer;
    }
    // A question that could not be sent leaves no entry, so the next call for that name tries
    // again.
    if (!send_text(client, wire::ToService::has_account, name)) {
        return 0;
    }
    // With this entry, later calls return from the lookup above without sending. When the service
    // answers 0, the entry goes from -1 to 0, and so does the result.
    accounts.emplace(name, account_unknown);
    return account_unknown;
}

} // namespace

bool shs_register(Client& client, std::string_view username, std::string_view password,
                  std::string_view password_again, std::string_view email, const Argument& finish) {
    if (!XServer_is_real(finish)) {
        XServer_error(client,
                      "server_register: Got a string as register script, but it should be a real.");
        return false;
    }
    if (!XServer_register_execute(client, username, password, password_again, email)) {
        return false;
    }
    // Stored only after a successful send, so a refused call leaves the script of an earlier
    // request in place.
    client.registration.finish_script = to_script(finish);
    return true;
}

int shs_register_errorcode(const Client& client) {
    return client.registration.status;
}

std::string shs_register_error_tostring(Client& client, int status) {
    XServer_verify(client);
    using enum wire::RegisterStatus;
    switch (status) {
    case number_of(registered): return "Registration succesful";
    case number_of(passwords_differ): return "The passwords aren't the same";
    case number_of(invalid_email): return "E-Mail is not valid";
    case number_of(name_taken): return "Username has already been taken";
    case number_of(email_taken): return "E-Mail has already been taken";
    case number_of(name_too_short): return "Username needs to be at least 4 characters";
    case number_of(password_too_short): return "Password needs to be at least 6 characters";
    case number_of(invalid_name): return "Username contains invalid characters";
    case number_of(too_many_accounts):
        return "You cannot register more than 5 accounts on the same IP-address";
    default: return "Unknown errorcode " + std::to_string(status);
    }
}

int shs_login_player_has_account(Client& client, std::string_view name) {
    XServer_verify(client);
    return XServer_login_player_has_account(client, name);
}

void remember_account(Client& client, std::string_view name) {
    find_or_add(client.registration.login_accounts, name) = 1;
}

void forget_open_account_questions(Client& client) {
    // Settled answers stay: of entries holding -1, 0 and 1, only the first is erased.
    std::erase_if(client.registration.login_accounts,
                  [](const auto& entry) { return entry.second == account_unknown; });
}

void receive_registration_answer(Client& client, wire::Message& in) {
    const int status = in.u8();
    if (in.failed()) {
        return;
    }
    client.registration.status = status;
    // The action keeps the status, which a second answer in this frame would overwrite.
    XAction1(client, ActionType::register_finished, 0, status);
    debug_mode_line(client, "Register status: " + std::to_string(status));
}

void receive_has_account(Client& client, wire::Message& in) {
    const std::string_view name = wire::XServer_readstring(in);
    const int answer = in.s32();
    // A message cut short stores nothing. An answer for a name without an entry, such as one just
    // forgotten, is added.
    if (!in.failed()) {
        find_or_add(client.registration.login_accounts, name) = answer;
    }
}

void handle_register_finished(Client& client, const Action& action) {
    // Taken from the action, not from `registration.status`: if answers 4 and then 1 arrive before
    // the handler runs, the first call still gets 4.
    const int status = static_cast<int>(action.argument(0).integer());
    const ScriptId finish = client.registration.finish_script;
    if (finish == built_in_window) {
        client.windows->register_callback(status);
    } else {
        script_call(client.engine, finish, {status});
    }
}

} // namespace tolvane
