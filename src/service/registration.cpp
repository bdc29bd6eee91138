/*
 * Opens accounts in two stages around a slow password hash. A request is read, its form and then
 * its availability are checked, and an errand hashes the password before the last step checks
 * availability again and writes the row. An empty Refusal means that a check has passed; otherwise
 * its status goes to the client and the registration ends there. A request that cannot be read
 * gets no answer. Asking whether a name has an account is a plain lookup beside this.
 */
#include "service/registration.h"

#include "service/accounts.h"
#include "service/hub.h"
#include "service/send.h"
#include "utf8/utf8.h"

#include <algorithm>

namespace tolvane::service {
namespace {

using wire::RegisterStatus;
using Refusal = std::optional<RegisterStatus>;

// These three limits are compared with utf8_length, but the one for e-mail addresses with the size
// in bytes.
constexpr std::size_t shortest_name = 4;
constexpr std::size_t shortest_password = 6;
constexpr std::size_t longest_password = 255; ///< No client could log in with a longer one.
constexpr std::size_t longest_email = 254;

// Shared by the steps of one registration. The hashes stay empty until the errand has filled them
// in.
struct Application {
    std::string name;
    std::string email;
    PasswordHashes hashes;
};

/// Something, one "@", and a domain with a dot inside; no blanks.
bool is_valid_email(std::string_view email) {
    const std::size_t at = email.find('@');
    if (at == 0 || at == std::string_view::npos || email.size() > longest_email) {
        return false;
    }
    const std::string_view domain = email.substr(at + 1);
    return domain.find('@') == std::string_view::npos &&
           domain.find('.') != std::string_view::npos && !domain.starts_with('.') &&
           !domain.ends_with('.') &&
           std::none_of(email.begin(), email.end(), [](unsigned char c) { return c <= ' '; });
}

/// The name comes before the e-mail address, because the game makes the one from the other.
Refusal check_form(const Application& application, std::string_view password,
                   std::string_view password_again) {
    // The client learns only the first refusal, so the order of these checks decides what a player
    // with several mistakes is told.
    if (password != password_again) {
        return RegisterStatus::passwords_differ;
    }
    if (utf8_length(application.name) < shortest_name) {
        return RegisterStatus::name_too_short;
    }
    if (!is_valid_name(application.name)) {
        return RegisterStatus::invalid_name;
    }
    if (utf8_length(password) < shortest_password || utf8_length(password) > longest_password) {
        return RegisterStatus::password_too_short;
    }
    if (!is_valid_email(application.email)) {
        return RegisterStatus::invalid_email;
    }
    return std::nullopt;
}

Refusal check_availability(Hub& hub, const Application& application, const Peer& peer) {
    // The account found may spell its name differently from the one applied for. An identical name
    // is refused at once, but a merely similar one only after the e-mail address, so that an
    // address in use is what the player hears of first.
    const std::optional<Account> namesake = find_account(hub.store, application.name);
    if (namesake && namesake->name == application.name) {
        return RegisterStatus::name_taken;
    }
    if (hub.store.exists("SELECT 1 FROM accounts WHERE email = ?", {application.email})) {
        return RegisterStatus::email_taken;
    }
    if (namesake) {
        return RegisterStatus::name_taken;
    }
    // Counts the accounts already opened from this address. With a limit of 3, the third is still
    // let through at a count of 2, and the fourth is refused at 3. A peer on the service's own
    // machine has no such limit.
    const Value made =
        hub.store.single("SELECT count(*) FROM accounts WHERE address = ?", {peer.address});
    if (!is_own_machine(peer) && made.integer() >= hub.settings.limits.accounts_per_address) {
        return RegisterStatus::too_many_accounts;
    }
    return std::nullopt;
}

void answer(Peer& peer, RegisterStatus status) {
    send(peer, wire::ToClient::registration_answer, {U8{status}});
}

void open_account(Hub& hub, Peer& peer, const Application& application) {
    // Someone else may have been quicker while the password was hashed.
    if (const Refusal refusal = check_availability(hub, application, peer)) {
        return answer(peer, *refusal);
    }
    hub.store.write("INSERT INTO accounts (name, email, address, exact_name_hash, any_case_hash)"
                    " VALUES (?, ?, ?, ?, ?)",
                    {application.name, application.email, peer.address,
                     application.hashes.exact_name, application.hashes.any_case});
    hub.host.log(application.name + " registered from " + peer.address);
    answer(peer, RegisterStatus::registered);
}

} // namespace

void receive_registration(Hub& hub, Peer& peer, wire::Message& in) {
    // Both steps of the errand hold this pointer, as they may run after this function has
    // returned.
    const auto application = std::make_shared<Application>();
    application->name = wire::XServer_readstring(in);
    const std::string_view password = wire::XServer_readstring(in);
    const std::string_view password_again = wire::XServer_readstring(in);
    application->email = wire::XServer_readstring(in);
    if (in.failed()) {
        return;
    }
    // The form is checked first because it needs no query, and both checks come before the
    // hashing, which is the costly part.
    if (const Refusal refusal = check_form(*application, password, password_again)) {
        return answer(peer, *refusal);
    }
    if (const Refusal refusal = check_availability(hub, *application, peer)) {
        return answer(peer, *refusal);
    }
    const wire::Credentials& salts = hub.settings.credentials;
    // Made here and not in the errand, because the passwords are only views, which need not
    // outlast this call. The errand takes the digests by value.
    const LoginDigests digests =
        login_digests(application->name, password, salts.login_salt_1, salts.login_salt_2);
    start_errand(
        hub, peer, application->name,
        [application, digests, cost = hub.settings.hash_cost] {
            // This step touches nothing but the application and its own copies. The hub and the
            // peer are left to the step after it, which holds them by reference and needs both to
            // exist still.
            application->hashes = hash_password(digests, cost);
        },
        [&hub, &peer, application] { open_account(hub, peer, *application); });
}

void receive_has_account(Hub& hub, Peer& peer, wire::Message& in) {
    const std::string_view name = wire::XServer_readstring(in);
    if (!in.failed()) {
        // Any account that the lookup finds counts, even if it spells the name differently. The
        // name goes back as it was asked.
        const std::int32_t has_account = find_account(hub.store, name) ? 1 : 0;
        send(peer, wire::ToClient::has_account, {String{name}, S32{has_account}});
    }
}

} // namespace tolvane::service
