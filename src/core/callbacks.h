// The scripts through which the game hears from the service.
#pragma once

#include "core/argument.h"

namespace tolvane {

struct Client;

/// In place of a finish script: the result goes to the built-in login or registration window.
inline constexpr ScriptId built_in_window{-5};

/// They last for the whole run. A request that expects an answer keeps its own callback.
struct Callbacks {
    ScriptId script_login = ScriptId::none;
    ScriptId script_logout = ScriptId::none;
    ScriptId script_chat_recv = ScriptId::none;
    ScriptId script_p2p = ScriptId::none;
    ScriptId script_noconnection = ScriptId::none;
    ScriptId script_kick = ScriptId::none;
    ScriptId script_session = ScriptId::none;
    ScriptId script_vs_end = ScriptId::none;
    ScriptId script_vs_begin = ScriptId::none;
    ScriptId script_data_update_result = ScriptId::none;
    ScriptId script_auth_token = ScriptId::none;
    ScriptId script_room = ScriptId::none;
    ScriptId chat_verify_script = ScriptId::none;
    ScriptId chat_colorscript = ScriptId::none;
};

// Each setter takes a `ScriptId`. Anything that names no script is reported and changes nothing.

/// Called with the instance of a player who has joined; with the player's id if there is no
/// other-player object.
void shs_script_set_login(Client& client, const Argument& script);
/// Called with the instance of a player who has left, just before it is destroyed.
void shs_script_set_logout(Client& client, const Argument& script);
/// Called with the sender, the text and the colour of a chat line.
void shs_script_set_chat_receive(Client& client, const Argument& script);
/// Called with the message id, the sender and then the values of a P2P message.
void shs_script_set_p2p(Client& client, const Argument& script);
/// Called with "Disconnect", once for every send that fails.
void shs_script_set_connection_lost(Client& client, const Argument& script);
/// Called with the reason, after the client has been logged out.
void shs_script_set_kick(Client& client, const Argument& script);
/// Called with the id of the new session.
void shs_script_set_session_change(Client& client, const Argument& script);
void shs_script_set_vs_end(Client& client, const Argument& script);
void shs_script_set_vs_begin(Client& client, const Argument& script);
/// Called with the service's value.
void shs_script_set_data_update_result(Client& client, const Argument& script);
/// Called with a token that `shs_login_set_token` accepts.
void shs_script_set_authentication_token_received(Client& client, const Argument& script);
/// Called every frame; its result counts as the current room.
void shs_script_set_roomid(Client& client, const Argument& script);
/// Called by the chat overlay with a typed line, which is sent only if the answer is true.
void shs_script_set_chat_verify(Client& client, const Argument& script);
/// Called by the chat overlay to draw each line in its place.
void shs_script_set_drawchat(Client& client, const Argument& script);

} // namespace tolvane
