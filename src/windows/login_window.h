// The login window. While a name is typed it asks the service whether that name has an account,
// and offers the password box or a guest login to match.
#pragma once

#include "core/argument.h"
#include "engine/instances.h"

namespace tolvane {

struct Windows;

inline constexpr std::string_view login_username_box = "login.username";
inline constexpr std::string_view login_password_box = "login.password";

// When the window has closed, the instance that opened it runs one of these user events.
inline constexpr int login_abandoned_event = 14;
inline constexpr int login_succeeded_event = 15;

/// What a window shows when the connection broke under its request.
inline constexpr std::string_view connection_lost_text = "Connection lost!";

struct LoginWindow {
    bool isloggingin = false; ///< An attempt awaits an answer; further ones are ignored.
    /// The attempt has handed a login over, and only its answer ends it, whatever the account
    /// check does meanwhile.
    bool login_sent = false;
    /// It has logged in and slides out. A press meanwhile would only log in a second time, and the
    /// service would refuse that into the closed window.
    bool closing = false;
    std::string username_get; ///< The name that the account check is waiting for, if any.
    InstanceId from_object = InstanceId::none;
    bool allow_guest = true;
};

/// Opens the window with the user name selected. `caller` hears when it has closed.
void shs_show_login(Windows& windows, InstanceId caller = InstanceId::none);

/// Whether a name without an account may log in. `flag` must be a number.
void shs_show_set_allowguest(Windows& windows, const Argument& flag);

/// Logs in with what the boxes hold, once the service has said whether the name has an account.
void XHandler_login(Windows& windows);

/// Closes the window after a login, or shows why it was refused.
void XHandler_login_callback(Windows& windows, int errorcode);

/// Frees the window whose login was answered to a script of the game instead. The game, which took
/// the answer, decides what follows, so the window shows nothing of it.
void login_answered_elsewhere(Windows& windows);

/// Shows `message`, selects the password or the user name, and shakes the window.
void XShs_login_error(Windows& windows, std::string_view message, bool select_password);

/// Switches between guest and password mode as soon as the answer for `username_get` is in.
void login_check_account(Windows& windows);

/// Tells the instance that opened the window how it ended.
void login_closed(Windows& windows);

/// Ends a wait that the broken connection will never answer, and says why.
void login_connection_lost(Windows& windows);

} // namespace tolvane
