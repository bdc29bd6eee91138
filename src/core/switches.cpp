/*
 * Checks new settings, stores them in the client, and shows the login notices that they let
 * through. A rejected argument is reported and leaves the earlier settings in place. `show_notice`
 * reads the mask and the hold-back counter at the moment of a notice, so a change applies from the
 * next one.
 */
#include "core/switches.h"

#include "core/client.h"
#include "engine/text.h"

namespace tolvane {
namespace {

std::string_view ending_of(Notice notice) {
    switch (notice) {
    case Notice::logged_in: return " logged in";
    case Notice::logged_out: return " logged out";
    case Notice::friend_online: return " is online";
    case Notice::friend_offline: return " is offline";
    }
    return {};
}

} // namespace

void shs_message_reporting(Client& client, const Argument& mask) {
    if (!XServer_is_real(mask)) {
        XServer_error(client, "server_message_reporting: Expected the first argument to be a real, "
                              "but found a string");
        return;
    }
    // A number that `to_int` cannot convert becomes 0, which masks all four notices.
    client.switches.message_reporting = to_int(mask.real()).value_or(0);
}

void shs_optimize_variables(Client& client, const Argument& sync_sprite,
                            const Argument& sync_imageindex) {
    // Both are checked before either is stored, so one bad argument changes neither switch.
    if (!XServer_is_real(sync_sprite) || !XServer_is_real(sync_imageindex)) {
        XServer_error(client, "server_optimize_variables: Expected all arguments to be reals, but "
                              "found one or more strings.");
        return;
    }
    client.switches.sync_sprite = is_true(sync_sprite.real());
    client.switches.sync_imageindex = is_true(sync_imageindex.real());
}

void shs_draw_toggle(Client& client, bool on) {
    client.switches.draw_enabled = on;
}

void shs_optimize_enable_speed_polyfill(Client& client, bool on) {
    client.switches.enable_speed_polyfill = on;
}

void show_notice(Client& client, Notice notice, std::string_view name) {
    const ClientSwitches& switches = client.switches;
    // A mask of 18 is 2 + 16: it lets friend_online and logged_out through and stops the other
    // two.
    if ((switches.message_reporting & number_of(notice)) != 0 && switches.hide_login == 0) {
        // Players choose their names; a "#" in one is a character, not a line break.
        client.windows->show_message(text_escape(name).append(ending_of(notice)));
    }
}

} // namespace tolvane
