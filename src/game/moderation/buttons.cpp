/*
 * Defines the engine objects of the moderator panel: one for each row of the `buttons` table, and
 * the panel itself. `moderator_buttons_define` turns a row into an object whose press runs the
 * row's function and whose draw event reads the switch the row points at. A press changes the
 * player's own state in `game.identity` or `game.moderation`, writes a system setting or sends a
 * peer message. The objects destroy themselves on creation when the player is no moderator, so the
 * press functions do not check again.
 */
#include "game/moderation/buttons.h"

#include "game/art.h"
#include "game/captions.h"
#include "game/game.h"
#include "game/moderation/standing.h"
#include "game/peer_messages.h"
#include "game/screens/controls.h"
#include "game/server.h"

namespace tolvane {
namespace {

void change_username(Game& game, Instance&) {
    const auto name = dialog_prompt(game.engine, "Edit your username", game.identity.username);
    // A cancelled prompt gives no name, and the `||` then returns before `*name` is read for the
    // question.
    if (!name || !dialog_question(game.engine,
                                  "Your username will be changed to " + *name +
                                      ",\r\nare you sure? Your username will be changed to your "
                                      "default\r\nusername once you restart the game.")) {
        return;
    }
    // Only the copy in memory changes, not the stored profile, which is why a restart undoes it.
    // Pulls, kicks and summons are matched against this name too, so they must use the new one
    // from now on.
    game.identity.username = *name;
    chat_notice(game,
                "Your username was changed, your new username will be used everywhere "
                "including world ownership taking",
                green);
    chat_notice(game, "Username changed mod added, it will be gone once you restart the game",
                cyan);
}

void toggle_undercover(Game& game, Instance&) {
    // A reference, so the flip lands in the game state that the button's draw event reads. The
    // notice below is picked by the value after the flip.
    bool& undercover = game.moderation.undercover;
    undercover = !undercover;
    chat_notice(game,
                undercover ? "Undercover mod enabled, click the button again to disable"
                           : "Undercover mod disabled, click the button again to enable",
                green);
}

void change_flag(Game& game, Instance&) {
    std::string& country = game.identity.country;
    // `value_or` puts the old country back when the prompt is cancelled.
    country =
        dialog_prompt(game.engine, "Set flag, (example US, UK, AD...)", country).value_or(country);
}

void restart_everyone(Game& game, Instance&) {
    // The target includes the sender, so this player gets the countdown as well. Each receiver
    // checks for itself that the sender is a moderator.
    peer_send(game, PeerMessage::maintenance, to_everyone);
}

void change_start_message(Game& game, Instance&) {
    const std::string current = system_text(game, system_key::message);
    // The prompt starts from the stored text, and a cancelled one writes nothing.
    if (const auto message = dialog_prompt(game.engine, "Edit game start message", current)) {
        shs_ini_game_write(game.client, system_section, system_key::message, *message);
    }
}

void toggle_invisibility(Game& game, Instance&) {
    bool& invisible = game.moderation.invisible;
    invisible = !invisible;
    chat_notice(game,
                invisible ? "Invisibility mode enabled, click the button again to disable"
                          : "Invisibility mode disable, click the button again to enable",
                green);
}

void remove_unless_moderator(Game& game, Instance& self) {
    if (!is_moderator(game)) {
        instance_destroy(game.engine, self);
    }
}

void draw_panel(Game& game, Instance& panel) {
    // Drawn first, so that the caption lies on top of the panel. The caption's offset counts from
    // the panel's position and so moves with it.
    draw_instance(game.engine, panel);
    draw_caption(game.engine, panel.position() + Point{204, 30}, "Moderator tools", {fnt_default});
}

struct ModeratorButton {
    ObjectId object;
    const char* name;
    std::string_view label;
    void (*press)(Game& game, Instance& button);
    bool ModeratorSwitches::*switched = nullptr; ///< The button is lit while this is on.
};

constexpr ModeratorButton buttons[] = {
    {obj_button_mod_username, "obj_button_mod_username", "Username", change_username},
    {obj_button_mod_undercover, "obj_button_mod_undercover", "Undercover", toggle_undercover,
     &ModeratorSwitches::undercover},
    {obj_button_mod_flag, "obj_button_mod_flag", "Set flag", change_flag},
    {obj_button_mod_restart, "obj_button_mod_restart", "Update#restart", restart_everyone},
    {obj_button_mod_message, "obj_button_mod_message", "Set start#message", change_start_message},
    {obj_button_mod_invisible, "obj_button_mod_invisible", "Invisible", toggle_invisibility,
     &ModeratorSwitches::invisible},
};

Object moderator_button_object(Game& game, const ModeratorButton& button) {
    // `button_object` supplies the press and a draw event; the create and draw events are then
    // replaced here.
    Object object = button_object(game.engine, button.name, spr_button_mod, button.label,
                                  game_event(game, button.press));
    object.events.create = game_event(game, remove_unless_moderator);
    // `draw` keeps the previous draw event, which the new one still calls. `button` is held by
    // reference, so it must outlive the object: rows of the static table do, a temporary would
    // not.
    object.events.draw = [&game, &button, draw = object.events.draw](Instance& self) {
        // Rows without a switch hold a null member pointer, which must be tested before it is
        // applied. They stay at frame 0, while "Undercover" goes to frame 1 as long as its switch
        // is on.
        self.image_index = button.switched && game.moderation.*button.switched ? 1 : 0;
        draw(self);
    };
    return object;
}

} // namespace

std::vector<ObjectId> moderator_buttons() {
    std::vector<ObjectId> objects;
    for (const ModeratorButton& button : buttons) {
        objects.push_back(button.object);
    }
    return objects;
}

void moderator_buttons_define(Game& game) {
    for (const ModeratorButton& button : buttons) {
        object_define(game.engine, button.object, moderator_button_object(game, button));
    }
    object_define(game.engine, obj_panel_moderator,
                  {.name = "obj_panel_moderator",
                   .sprite = spr_panel_moderator,
                   .depth = panel_depth,
                   .events = {.create = game_event(game, remove_unless_moderator),
                              .draw = game_event(game, draw_panel)}});
}

} // namespace tolvane
