#include "windows/register_window.h"

#include "core/client.h"
#include "windows/windows.h"

#include <utility>

namespace tolvane {
namespace {

/// The text box that a refusal is about, if it is about one.
std::optional<std::string_view> box_at_fault(int status) {
    using enum wire::RegisterStatus;
    switch (status) {
    case number_of(passwords_differ): return register_password_again_box;
    case number_of(invalid_email):
    case number_of(email_taken): return register_mail_box;
    case number_of(name_taken):
    case number_of(name_too_short): return register_username_box;
    case number_of(password_too_short): return register_password_box;
    default: return std::nullopt;
    }
}

constexpr std::string_view error_label = "register.error";

void show_refusal(Windows& windows, int status) {
    const std::string reason = shs_register_error_tostring(windows.client, status);
    if (!window_set_text(windows, wt_register, error_label, reason)) {
        throw FatalError("register.error element not found");
    }
    if (const auto box = box_at_fault(status)) {
        window_select(windows, wt_register, *box);
    }
    window_play(windows, wt_register, Slot::on_error);
}

/// Frees the window for the next attempt, and forgets the password of this one.
void end_attempt(RegisterWindow& registration) {
    registration.isregistering = false;
    registration.username.clear();
    registration.password.clear();
}

void log_in_as(Windows& windows, const std::string& username, const std::string& password) {
    window_play(windows, wt_login, Slot::on_unextrawindow);
    window_set_text(windows, wt_login, login_username_box, username);
    window_set_text(windows, wt_login, login_password_box, password);
    windows.login.username_get = username;
    XHandler_login(windows);
    windows.client.engine.input.typed.clear();
}

} // namespace

void shs_show_register(Windows& windows) {
    window_open(windows, wt_register);
    window_select(windows, wt_register, register_username_box);
}

void XHandler_register(Windows& windows) {
    RegisterWindow& registration = windows.registration;
    if (std::exchange(registration.isregistering, true)) {
        return;
    }
    const auto username = window_text(windows, wt_register, register_username_box);
    const auto password = window_text(windows, wt_register, register_password_box);
    const auto again = window_text(windows, wt_register, register_password_again_box);
    const auto mail = window_text(windows, wt_register, register_mail_box);
    if (username && password && again && mail) {
        registration.username = *username;
        registration.password = *password;
        // A text too long to send has been reported, and will have no answer.
        if (!shs_register(windows.client, *username, *password, *again, *mail, built_in_window)) {
            end_attempt(registration);
        }
    }
}

void XHandler_register_callback(Windows& windows, int status) {
    RegisterWindow& registration = windows.registration;
    registration.isregistering = false;
    const std::string username = std::exchange(registration.username, {});
    const std::string password = std::exchange(registration.password, {});
    if (status != number_of(wire::RegisterStatus::registered)) {
        show_refusal(windows, status);
        return;
    }

    remember_account(windows.client, username);
    window_play(windows, wt_register, Slot::on_close);
    if (registration.from_ls) {
        log_in_as(windows, username, password);
    } else {
        shs_show_message(windows, theme_text(windows, "@txt_registration_complete"));
    }
}

void register_open_over_login(Windows& windows) {
    window_play(windows, wt_login, Slot::on_extrawindow);
    shs_show_register(windows);
    windows.registration.from_ls = true;
}

void register_connection_lost(Windows& windows) {
    RegisterWindow& registration = windows.registration;
    if (!registration.isregistering) {
        return;
    }
    end_attempt(registration);
    if (window_set_text(windows, wt_register, error_label, connection_lost_text)) {
        window_play(windows, wt_register, Slot::on_error);
    }
}

void register_cancel(Windows& windows) {
    window_play(windows, wt_register, Slot::on_close);
    if (std::exchange(windows.registration.from_ls, false)) {
        window_play(windows, wt_login, Slot::on_unextrawindow);
    }
}

} // namespace tolvane
