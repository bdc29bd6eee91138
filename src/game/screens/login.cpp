/*
 * Takes the player from the login form to the worlds menu. A press on either button collects the
 * two boxes and sends a request to the service, whose answer comes back through a script that
 * passes its code to callback_login or callback_register. Those turn the code into a chat line,
 * and a successful login also runs `login`, which fills in the identity and the profile. What was
 * typed at a login is kept in storage to fill the boxes next time.
 */
#include "game/screens/login.h"

#include "game/art.h"
#include "game/game.h"
#include "game/profile.h"
#include "game/save_file.h"
#include "game/screens/controls.h"
#include "game/screens/loading.h"
#include "utf8/utf8.h"

namespace tolvane {
namespace {

/// Sets this game's accounts apart from those of the service's other games.
constexpr std::string_view account_prefix = "TL_";

struct Credentials {
    std::string name; ///< As typed.
    std::string password;

    // The name the service knows: "Bob" becomes "TL_Bob". The plain name is what gets remembered
    // and what the mail address is made from.
    std::string account() const { return std::string(account_prefix) + name; }
};

/// What the boxes hold; nothing, and a line for the player, if one is empty.
std::optional<Credentials> typed_credentials(Game& game) {
    Credentials typed{text_box_text(game.engine, obj_textbox_username),
                      text_box_text(game.engine, obj_textbox_password)};
    // Only emptiness is tested here. Names or passwords that are too short or invalid come back as
    // refusals from the service.
    if (typed.name.empty() || typed.password.empty()) {
        chat_notice(game, "Please fill out all textboxes", cyan);
        return std::nullopt;
    }
    return typed;
}

void remember(Storage& storage, const Credentials& typed) {
    save_write(storage, saved::user, typed.name);
    // The password goes to the secret store, apart from the other saved values. Erasing the legacy
    // entry afterwards completes the move for players who still had one.
    storage.write_secret(typed.password);
    storage.erase(saved::legacy_password.section, saved::legacy_password.name);
}

std::string remembered_password(Storage& storage) {
    const std::optional<std::string> secret = storage.read_secret();
    // A stored secret wins, even an empty one; the legacy entry counts only when there is no
    // secret. Reading it leaves it in place, and `remember` is what removes it.
    return secret ? *secret : save_read(storage, saved::legacy_password);
}

void press_login(Game& game, Instance&) {
    if (const auto typed = typed_credentials(game)) {
        chat_notice(game, "Logging in...", cyan);
        // The name and password are set on the client first, because shs_login_execute is given
        // only the script to answer to.
        shs_login_set_username(game.client, typed->account());
        shs_login_set_password(game.client, typed->password);
        shs_login_execute(game.client, scr_callback_login);
        // Done at the press, without waiting for the answer, so a login that is refused is
        // remembered too.
        remember(game.engine.host.storage, *typed);
    }
}

void press_register(Game& game, Instance&) {
    if (const auto typed = typed_credentials(game)) {
        chat_notice(game, "Registering...", cyan);
        // The form asks for no mail address, so one is made from the name. "Bob" and "BOB" give
        // the same address, since the name is lowered first.
        const std::string email = lower_case(typed->name) + "@" + game.settings.mail_domain;
        // The password is passed twice, as itself and as its repetition, because the form has only
        // one box for it.
        shs_register(game.client, typed->account(), typed->password, typed->password, email,
                     scr_callback_register);
    }
}

// An empty result means there is nothing to tell, and callback_login then stays silent. The code
// is a plain int, so the enumerators go through number_of to serve as case labels.
std::string login_refusal(const Game& game, int code) {
    using enum wire::LoginError;
    // Our service never gives these two.
    constexpr int reconnecting = 9;
    constexpr int banned_otherwise = 10;
    switch (code) {
    case number_of(password_required): return "Please try again later!";
    case number_of(no_such_account): return "This account does not exist!";
    case number_of(wrong_password): return "Invalid password!";
    case number_of(server_full): return "Too many players are logged in, please try again later!";
    case number_of(name_in_use):
    case number_of(name_in_highscores): return "Server is under maintenance, please wait...";
    case number_of(already_logged_in): return "Account is already online!";
    case number_of(banned_from_game):
    case number_of(banned_from_service):
    case banned_otherwise:
        return "Sorry, you are banned, if you believe that was a mistake, contact " +
               game.settings.support_address;
    case reconnecting: return "Disconnected, reconnecting...";
    case number_of(invalid_name): return "Username is invalid!";
    case number_of(could_not_connect): return "Please check your network connection!";
    default: return {};
    }
}

// Returns views of literals, which last as long as the program. login_refusal has to return a
// string because one of its lines is put together from the settings.
std::string_view registration_line(int status) {
    using enum wire::RegisterStatus;
    // The numbered error lines concern the repeated password and the mail address, which
    // press_register fills in and the player never sees.
    switch (status) {
    case number_of(registered): return "Registered, you can now login!";
    case number_of(passwords_differ): return "Error code: REG_000000003, try registering again!";
    case number_of(invalid_email): return "Error code: REG_000000002, try registering again!";
    case number_of(name_taken): return "Sorry, this username is already taken.";
    case number_of(email_taken): return "Error code: REG_000000001, try registering again!";
    case number_of(name_too_short): return "Sorry, the username you've chosen is too short.";
    case number_of(password_too_short):
        return "Sorry, your password is too short, pick another one!";
    case number_of(invalid_name): return "Sorry, this username is invalid.";
    case number_of(too_many_accounts):
        return "Sorry, you've created too much accounts on this device.";
    default: return {};
    }
}

int starting_count(ItemNumber block) {
    switch (block) {
    case ItemNumber::dirt: return 100;
    case ItemNumber::stone:
    case ItemNumber::wood: return 50;
    default: return 0;
    }
}

void write_if_missing(Game& game, ProfileKey key, const Value& value) {
    // What counts is whether the key exists, not its value. A player who has used up their dirt
    // has a stored 0 and does not get another 100.
    if (!profile_has(game, key)) {
        profile_write(game, key, value);
    }
}

void write_defaults(Game& game) {
    write_if_missing(game, profile::gems, 0);
    write_if_missing(game, profile::reward, shs_time(game.client));
    write_if_missing(game, profile::quest, 1);
    for (const Item& item : item_catalogue()) {
        // Tools get no count. Every other item does, even if it starts at 0.
        if (!item.is_tool()) {
            write_if_missing(game, profile::count_of(item), starting_count(item.number));
        }
    }
}

std::string display_name(Game& game) {
    // A name stored in the profile goes before the one the account was made with.
    if (profile_has(game, profile::username)) {
        return profile_text(game, profile::username);
    }
    // The slice counts characters while size() counts bytes; the two agree because the prefix is
    // plain ASCII. "TL_Bob" gives "Bob".
    return std::string(utf8_slice(shs_self_name(game.client), account_prefix.size()));
}

Script answer_script(Game& game, std::string name, void (*answer)(Game&, int)) {
    return {std::move(name), [&game, answer](std::span<const Value> arguments) {
                // An answer without arguments, or with a number that to_int turns down, is dropped
                // without running the callback. `game` is held by reference and must outlive the
                // script.
                if (const auto code =
                        arguments.empty() ? std::nullopt : to_int(arguments[0].real())) {
                    answer(game, *code);
                }
                return Value();
            }};
}

} // namespace

void login(Game& game) {
    PlayerIdentity& identity = game.identity;
    identity.username = display_name(game);
    write_defaults(game);

    identity.ip = save_read(game.engine.host.storage, saved::ip, unknown_ip);
    // Written at every login, so the profile follows the save file. The country below is written
    // only if missing and then read back, so the first one stored stays.
    profile_write(game, profile::ip, identity.ip);

    write_if_missing(game, profile::country, shs_location_countrycode(game.client));
    identity.country = profile_text(game, profile::country);

    // Comes last, so that the identity and the defaults are in place before the room changes.
    room_change(game, rm_worlds);
}

void callback_login(Game& game, int code) {
    if (code == number_of(wire::LoginError::none)) {
        login(game);
        chat_notice(game, "Logged in!", cyan);
    } else if (const std::string line = login_refusal(game, code); !line.empty()) {
        chat_notice(game, line, cyan);
    }
}

void callback_register(Game& game, int status) {
    // A status without a line of its own passes in silence.
    if (const std::string_view line = registration_line(status); !line.empty()) {
        chat_notice(game, line, cyan);
    }
}

void login_define(Game& game) {
    Engine& engine = game.engine;
    Storage& storage = engine.host.storage;
    const TextBoxKind name_box{
        .name = "obj_textbox_username", .hint = "Username", .initial_text = [&storage] {
            return save_read(storage, saved::user);
        }};
    const TextBoxKind password_box{
        .name = "obj_textbox_password",
        .hint = "Password",
        .echo = Dialogs::Echo::masked,
        .initial_text = [&storage] { return remembered_password(storage); }};

    object_define(engine, obj_textbox_username, text_box_object(engine, name_box));
    object_define(engine, obj_textbox_password, text_box_object(engine, password_box));
    object_define(engine, obj_button_login,
                  button_object(engine, "obj_button_login", spr_button, "Login",
                                game_event(game, press_login)));
    object_define(engine, obj_button_register,
                  button_object(engine, "obj_button_register", spr_button, "Register",
                                game_event(game, press_register)));
    engine.scripts.define(scr_callback_login,
                          answer_script(game, "callback_login", callback_login));
    engine.scripts.define(scr_callback_register,
                          answer_script(game, "callback_register", callback_register));
}

} // namespace tolvane
