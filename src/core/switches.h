// The switches that shape the client's work in each frame, and the notices that they let through.
#pragma once

#include "core/argument.h"

namespace tolvane {

struct Client;

/// Each is its bit in the mask of `shs_message_reporting`.
enum class Notice { logged_in = 1, friend_online = 2, logged_out = 16, friend_offline = 32 };

struct ClientSwitches {
    int message_reporting = 255;
    /// Frames for which notices are held back, so that a login does not announce everyone present.
    int hide_login = 0;
    bool sync_sprite = true;
    bool sync_imageindex = false;
    bool draw_enabled = true;
    bool enable_speed_polyfill = true;
};

/// Chooses the notices to show: a sum of `Notice` bits.
void shs_message_reporting(Client& client, const Argument& mask);

/// Whether simple mode shares the player object's sprite fields, and its image index with them.
void shs_optimize_variables(Client& client, const Argument& sync_sprite,
                            const Argument& sync_imageindex);

/// Whether `shs_draw` draws the chat overlay.
void shs_draw_toggle(Client& client, bool on);

/// Whether an object that is moved by setting its position reports that move as its motion.
void shs_optimize_enable_speed_polyfill(Client& client, bool on);

/// Shows the notice about the player called `name`, unless it is masked or held back.
void show_notice(Client& client, Notice notice, std::string_view name);

} // namespace tolvane
