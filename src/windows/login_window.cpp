#include "windows/login_window.h"

#include "core/client.h"
#include "windows/windows.h"

#include <utility>

namespace tolvane {
namespace {

constexpr std::string_view error_label = "login.error";
constexpr std::string_view guest_label = "login.guest";

/// Whether the element is there and not in the middle of a tween.
bool stands_still(const Windows& windows, std::string_view name) {
    const ElementId id = window_find(windows, wt_login, name);
    return id != ElementId::none && !windows.ui.elements[id].tween;
}

} // namespace

void shs_show_login(Windows& windows, InstanceId caller) {
    window_open(windows, wt_login);
    window_select(windows, wt_login, login_username_box);
    windows.login.from_object = caller;
    windows.login.closing = false;
}

void shs_show_set_allowguest(Windows& windows, const Argument& flag) {
    if (!flag.is_number()) {
        XServer_error(windows.client,
                      "shs_show_set_allowguest expects the first parameter to be a real");
        return;
    }
    windows.login.allow_guest = is_true(flag.real());
}

void XHandler_login(Windows& windows) {
    Client& client = windows.client;
    LoginWindow& login = windows.login;
    if (login.closing || std::exchange(login.isloggingin, true)) {
        return;
    }
    window_set_text(windows, wt_login, error_label, "");
    const auto name = window_text(windows, wt_login, login_username_box);
    const auto password = window_text(windows, wt_login, login_password_box);
    if (!name || !password) {
        return;
    }
    const int has_account = shs_login_player_has_account(client, *name);
    if (has_account == account_unknown) {
        login.username_get = *name; // The account check frees the window again.
        return;
    }

    shs_login_set_username(client, *name);
    if (has_account) {
        shs_login_set_password(client, *password);
    }
    if (has_account || login.allow_guest) {
        login.login_sent = true;
        shs_login_execute(client, built_in_window);
    } else {
        login.isloggingin = false;
        XShs_login_error(windows, "You must login with an account.", true);
    }
}

void XHandler_login_callback(Windows& windows, int errorcode) {
    using enum wire::LoginError;
    windows.login.isloggingin = windows.login.login_sent = false;
    if (errorcode == number_of(none)) {
        windows.login.closing = shs_show_isopen(windows, wt_login);
        window_play(windows, wt_login, Slot::on_close);
        return;
    }
    const bool password_at_fault =
        errorcode == number_of(password_required) || errorcode == number_of(wrong_password);
    XShs_login_error(windows, shs_login_error_tostring(windows.client, errorcode),
                     password_at_fault);
}

void login_answered_elsewhere(Windows& windows) {
    LoginWindow& login = windows.login;
    if (std::exchange(login.login_sent, false)) {
        login.isloggingin = false;
    }
}

void XShs_login_error(Windows& windows, std::string_view message, bool select_password) {
    if (!window_set_text(windows, wt_login, error_label, message)) {
        dialog_error(windows.client.engine, "Could not find login.error element");
    }
    window_select(windows, wt_login, select_password ? login_password_box : login_username_box);
    window_play(windows, wt_login, Slot::on_error);
}

void login_check_account(Windows& windows) {
    LoginWindow& login = windows.login;
    if (login.username_get.empty()) {
        return;
    }
    const int has_account = shs_login_player_has_account(windows.client, login.username_get);
    if (has_account == account_unknown || !stands_still(windows, guest_label) ||
        !stands_still(windows, login_password_box)) {
        return;
    }
    const bool as_guest = !has_account && login.allow_guest;
    window_play(windows, wt_login, as_guest ? Slot::on_special : Slot::on_unspecial);
    login.username_get.clear();
    if (!login.login_sent) {
        login.isloggingin = false;
    }
}

void login_connection_lost(Windows& windows) {
    LoginWindow& login = windows.login;
    if (std::exchange(login.isloggingin, false)) {
        login.login_sent = false;
        XShs_login_error(windows, connection_lost_text, false);
    }
}

void login_closed(Windows& windows) {
    windows.registration.from_ls = false;
    windows.login.closing = false;
    if (Instance* caller = instance_find(windows.client.engine, windows.login.from_object)) {
        const bool logged_in = shs_info_isloggedin(windows.client);
        instance_user_event(*caller, logged_in ? login_succeeded_event : login_abandoned_event);
    }
}

} // namespace tolvane
