// The login screen, and the setting up of a profile after a login.
#pragma once

namespace tolvane {

struct Game;

/// Takes the display name, fills in what the profile lacks and goes on to the worlds menu. The
/// stored profile must have arrived, or the defaults would overwrite it.
void login(Game& game);

/// Tells the player how the login went, and runs `login` if it succeeded.
void callback_login(Game& game, int code);

/// Tells the player how the registration went.
void callback_register(Game& game, int status);

void login_define(Game& game);

} // namespace tolvane
