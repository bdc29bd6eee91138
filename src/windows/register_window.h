// The registration window. It checks nothing itself: every refusal is the service's.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

struct Windows;

inline constexpr std::string_view register_username_box = "register.username";
inline constexpr std::string_view register_mail_box = "register.mail";
inline constexpr std::string_view register_password_box = "register.password";
inline constexpr std::string_view register_password_again_box = "register.password-again";

struct RegisterWindow {
    bool from_ls = false;       ///< The login window waits behind it.
    bool isregistering = false; ///< An attempt awaits its answer; further ones are ignored.
    // Kept from an attempt until its answer, for the login that may follow.
    std::string username;
    std::string password;
};

/// Opens the window with the user name selected.
void shs_show_register(Windows& windows);

/// Sends what the four boxes hold.
void XHandler_register(Windows& windows);

/// Shows why the registration was refused. After a success the window closes, and the login window
/// logs the new player in if it is waiting; if not, a toast says that it worked.
void XHandler_register_callback(Windows& windows, int status);

/// Opens the window, and moves the login window out of view until it closes again.
void register_open_over_login(Windows& windows);

/// Closes the window, and brings the login window back if it is waiting.
void register_cancel(Windows& windows);

/// Ends a registration that the broken connection will never answer, and says why.
void register_connection_lost(Windows& windows);

} // namespace tolvane
