/*
 * Registers the game's scripts for the events of the service. Each setter hands its own entry of
 * `client.callbacks` to `set_callback`, which writes the entry only after the argument has proved
 * to be a number and to name an existing script. A rejected argument goes to `XServer_error`, and
 * the script set before stays in force.
 */
#include "core/callbacks.h"

#include "core/client.h"

namespace tolvane {
namespace {

/// Whether `script` was accepted.
bool set_callback(Client& client, ScriptId& entry, const Argument& script) {
    // This test has to come first: `to_script` turns a text into none, so a quoted script name
    // would otherwise lose the hint about the quotes.
    if (!XServer_is_real(script)) {
        XServer_error(client, "When calling a shs_script_* funcion, a real value is required. "
                              "Please note that the script name should not be between quotes");
        return false;
    }
    // Looking the script up now reports a wrong number at the setter, and not later when the event
    // arrives.
    if (!client.engine.scripts.find(to_script(script))) {
        XServer_error(client, "server_script_*: The script provided does not exist. Please make "
                              "sure you haven't got a resource with the same name as the script");
        return false;
    }
    // `entry` refers to the field in `client.callbacks`, so the next event already uses the new
    // script.
    entry = to_script(script);
    return true;
}

} // namespace

void shs_script_set_login(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.script_login, script);
}

void shs_script_set_logout(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.script_logout, script);
}

void shs_script_set_chat_receive(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.script_chat_recv, script);
}

void shs_script_set_p2p(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.script_p2p, script);
}

void shs_script_set_connection_lost(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.script_noconnection, script);
}

void shs_script_set_kick(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.script_kick, script);
}

void shs_script_set_session_change(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.script_session, script);
}

void shs_script_set_vs_end(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.script_vs_end, script);
}

void shs_script_set_vs_begin(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.script_vs_begin, script);
}

void shs_script_set_data_update_result(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.script_data_update_result, script);
}

void shs_script_set_authentication_token_received(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.script_auth_token, script);
}

void shs_script_set_roomid(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.script_room, script);
}

void shs_script_set_chat_verify(Client& client, const Argument& script) {
    // `XServer_verify` runs only for an accepted script, and again each time one is accepted, even
    // the same one.
    if (set_callback(client, client.callbacks.chat_verify_script, script)) {
        XServer_verify(client);
    }
}

void shs_script_set_drawchat(Client& client, const Argument& script) {
    set_callback(client, client.callbacks.chat_colorscript, script);
}

} // namespace tolvane
