/*
 * Hangs the multiplayer client on the events of one persistent object, so that it is stepped, fed
 * network data and drawn in whatever room the game is in. Creating the object sets up the client;
 * the game start then configures it, hands it the scripts to call back and opens the login room. A
 * lost connection and the end of a maintenance countdown both lead to connection_lost, which tells
 * the player and restarts the game.
 */
#include "game/server.h"

#include "game/game.h"
#include "game/ip_lookup.h"
#include "game/screens/loading.h"
#include "game/window_theme.h"

namespace tolvane {
namespace {

/// What the service's own update check is told; it has nothing to do with `client_version`.
constexpr int reported_version = 1;

constexpr int goodbye_alarm = 0;
constexpr int restart_alarm = 1;
// Both alarms are set in the same call, so the goodbye comes 450 - 400 = 50 frames before the
// restart.
constexpr int frames_until_goodbye = 400;
constexpr int frames_until_restart = 450;

/// The service windows cover everything else in the room.
constexpr int server_depth = -10000;

void start_game(Game& game, Instance&) {
    Client& client = game.client;
    shs_settings(client, true, reported_version, obj_player, obj_other_player);
    // The game syncs none of its instances, so a received sync can only be forged.
    shs_instance_sync_creatable(client, {});
    ip_lookup_start(game);
    window_theme_set(game.windows);
    shs_message_reporting(client, 0);
    game.engine.gui_area = picture_area;
    shs_script_set_p2p(client, scr_p2p_receive);
    shs_script_set_connection_lost(client, scr_connection_lost);
    shs_script_set_session_change(client, scr_session_changed);
    shs_debug_hide_errors(client);
    // Comes last, so that the theme, the picture area and the callbacks are in place before the
    // login room is asked for.
    room_change(game, rm_login);
}

void say_goodbye(Game& game, Instance&) {
    chat_notice(game,
                "20 seconds are over, we're restarting the server for an update right now, "
                "see you later!",
                green);
}

// The handlers keep a reference to `game`, which therefore has to outlive the object defined with
// them.
Events server_events(Game& game) {
    Events events;
    events.create = [&](Instance&) { shs_init(game.client, obj_server); };
    events.game_start = game_event(game, start_game);
    events.step = [&](Instance&) {
        shs_step(game.client);
        visits_step(game);
    };
    events.network = [&](Instance&) { shs_network(game.client); };
    events.http = [&](Instance&) { ip_lookup_finish(game, game.engine.http_reply); };
    events.draw = [&](Instance&) { shs_draw(game.client); };
    events.game_end = [&](Instance&) {
        // Goes first, while this handler has not yet logged the client out.
        visits_end(game);
        shs_logout(game.client);
    };
    events.alarm[goodbye_alarm] = game_event(game, say_goodbye);
    events.alarm[restart_alarm] = [&](Instance&) { connection_lost(game); };
    return events;
}

} // namespace

std::string system_text(Game& game, std::string_view key) {
    return to_text(shs_ini_game_read(game.client, system_section, key));
}

void maintenance_countdown_start(Game& game) {
    // An `obj_server` must already exist. A second call sets both alarms anew, so the countdown
    // begins again.
    Instance& server = *instance_first(game.engine, obj_server);
    server.alarm[goodbye_alarm] = frames_until_goodbye;
    server.alarm[restart_alarm] = frames_until_restart;
}

void connection_lost(Game& game) {
    // Several sends can fail in the frame that is ending the run; one box is enough.
    if (game.engine.state == RunState::running) {
        dialog_message(game.engine, "Connection lost!");
        game_restart(game.engine);
    }
}

void server_define(Game& game) {
    object_define(game.engine, obj_server,
                  {.name = "obj_server",
                   .depth = server_depth,
                   .persistent = true,
                   .events = server_events(game)});
    // Gives the script id that start_game passes to the client something to run.
    game.engine.scripts.define(scr_connection_lost, {"connection_lost", [&](auto) {
                                                         connection_lost(game);
                                                         return Value();
                                                     }});
}

} // namespace tolvane
