/*
 * Builds the map of named constants that a new layout engine starts with. wle_init stores it as
 * the Ui's constant_map, from which each document takes its copy when it is loaded. Colours are
 * given as red, green and blue, fonts as the numbers of their codes, and texts as plain strings.
 */
#include "ui/theme.h"

#include "ui/fonts.h"

namespace tolvane {

// Makes a new map at each call, so changing the constants of one Ui leaves these defaults as they
// are for the next one.
ConstantMap default_theme() {
    // The "@" is part of the key. Renaming an entry here takes the default away from whatever
    // still asks for the old name.
    return {
        {"@c_fault_color", rgb(255, 0, 0)},
        {"@c_good_color", rgb(0, 128, 0)},
        {"@c_hover_color", rgb(153, 153, 153)},
        {"@c_textbox_color", rgb(255, 255, 255)},
        {"@c_button1", rgb(251, 183, 80)},
        {"@c_button2", rgb(226, 165, 72)},
        {"@c_buttonhover1", rgb(252, 209, 144)},
        {"@c_buttonhover2", rgb(227, 188, 130)},
        {"@c_buttondisable", rgb(221, 221, 221)},
        {"@c_border", rgb(166, 109, 22)},
        {"@c_background1", rgb(253, 253, 253)},
        {"@c_background2", rgb(228, 228, 228)},
        {"@c_selection", rgb(215, 189, 149)},
        {"@c_text", rgb(100, 71, 27)},
        {"@c_grey_text", rgb(204, 204, 204)},
        {"@c_scrollbar", rgb(136, 136, 136)},
        {"@f_title", number_of(font_code_title)},
        {"@f_text", number_of(font_code_text)},
        {"@f_small", number_of(font_code_small)},
        {"@txt_registration", "Registration"},
        {"@txt_username", "Username"},
        {"@txt_guest", "Guest_"},
        {"@txt_password", "Password"},
        {"@txt_repeat_password", "Repeat password"},
        {"@txt_email", "E-mail"},
        {"@txt_register", "Register"},
        {"@txt_cancel", "Cancel"},
        {"@txt_registration_complete", "Registration Complete"},
        {"@txt_you_can_now_login", "You can now login with your username and password!"},
        {"@txt_login", "Login"},
        {"@txt_tos", "By using Skeinhall Server you agree to its terms of use; "
                     "see its web site for more information."},
        {"@txt_achievements", "Achievements"},
        {"@txt_reached", "reached"},
        {"@txt_not_reached", "not reached"},
        {"@txt_statistics", "Statistics"},
        {"@txt_updating_game", "Updating game..."},
        {"@txt_friends", "Friends"},
        {"@txt_online", "online"},
        {"@txt_offline", "offline"},
        {"@txt_achievement_get", "Achievement get"},
    };
}

} // namespace tolvane
