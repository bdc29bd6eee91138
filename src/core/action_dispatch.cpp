/*
 * Takes the queued actions one by one and runs the handler that the table gives for the type,
 * which either calls a script callback directly or does work of its own first. The action at work
 * is held in the client's state, where the getters that scripts call find it. That state also says
 * whether a dispatch is running and whether the script has moved on.
 */
#include "core/action_dispatch.h"

#include "core/client.h"
#include "core/server_commands.h"

#include <algorithm>

namespace tolvane {
namespace {

/// More than this in one frame means that callbacks keep queueing actions.
constexpr int most_actions_a_frame = 10'000;

void do_nothing(Client&, const Action&) {}

// The callback is a template argument, so that each instance is a plain function that fits in the
// table.
template <ScriptId Callbacks::*script>
void call_alone(Client& client, const Action&) {
    script_call(client.engine, client.callbacks.*script);
}

// The sender goes to the script as a double, which holds whole numbers exactly up to 2^53.
template <ScriptId Callbacks::*script>
void call_with_sender(Client& client, const Action& action) {
    script_call(client.engine, client.callbacks.*script, {static_cast<double>(action.from)});
}

template <ScriptId Callbacks::*script>
void call_with_text(Client& client, const Action& action) {
    script_call(client.engine, client.callbacks.*script, {to_text(action.argument(0))});
}

// The windows are told before the script, so its callback runs when they have already dealt with
// the loss.
void handle_disconnect(Client& client, const Action&) {
    client.login.window_waits = false; // The windows give up whatever they wait for.
    client.windows->connection_lost();
    script_call(client.engine, client.callbacks.script_noconnection, {"Disconnect"});
}

struct Row {
    ActionType type;
    void (*handle)(Client& client, const Action& action);
};

// Searched by type, so the order of rows is free, but a type without a row ends as an error. Types
// that share a handler can still be told apart, since it gets the whole action.
constexpr Row rows[] = {
    {ActionType::none, do_nothing},
    {ActionType::player_joined, handle_player_joined},
    {ActionType::player_left, handle_player_left},
    {ActionType::chat_line, handle_chat_line},
    {ActionType::sync_once, handle_sync},
    {ActionType::resource_request, handle_resource_request},
    {ActionType::sound_play, handle_sound_command},
    {ActionType::sound_loop, handle_sound_command},
    {ActionType::sound_stop, handle_sound_command},
    {ActionType::p2p, handle_p2p},
    {ActionType::sync_destroyed, handle_sync_destroyed},
    {ActionType::sync_extended, handle_sync},
    {ActionType::sync_full, handle_sync},
    {ActionType::friend_online, handle_friend_online},
    {ActionType::friend_offline, handle_friend_offline},
    {ActionType::disconnect, handle_disconnect},
    {ActionType::kick, call_with_text<&Callbacks::script_kick>},
    {ActionType::room_go_to, handle_room_command},
    {ActionType::room_next, handle_room_command},
    {ActionType::room_previous, handle_room_command},
    {ActionType::room_restart, handle_room_command},
    {ActionType::sound_stop_one, handle_sound_command},
    {ActionType::sound_stop_all, handle_sound_command},
    {ActionType::session_changed, call_with_sender<&Callbacks::script_session>},
    {ActionType::vs_end, call_alone<&Callbacks::script_vs_end>},
    {ActionType::vs_begin, call_alone<&Callbacks::script_vs_begin>},
    {ActionType::player_joined_silently, handle_player_joined},
    {ActionType::player_left_silently, handle_player_left},
    {ActionType::login_finished, handle_login_finished},
    {ActionType::register_finished, handle_register_finished},
    {ActionType::friend_request_result, handle_friend_request_result},
    {ActionType::bdb_opened, handle_bdb_opened},
    {ActionType::guest_highscore_result, handle_guest_highscore_result},
    {ActionType::data_update_result, call_with_sender<&Callbacks::script_data_update_result>},
    {ActionType::auth_token, call_with_text<&Callbacks::script_auth_token>},
};

// An unknown type is reported and dropped, and the actions behind it still get their turn.
void handle(Client& client, const Action& action) {
    const Row* row = std::ranges::find(rows, action.type, &Row::type);
    if (row == std::end(rows)) {
        XServer_error(client, "Unknown action ID: " + std::to_string(number_of(action.type)));
    } else {
        row->handle(client, action);
    }
}

} // namespace

void dispatch_actions(Client& client) {
    Actions& actions = client.actions;
    if (actions.in_action) {
        return;
    }
    // Set for the whole loop: a callback that gets here again returns at once, and what it has
    // queued is handled by this loop after the actions already waiting.
    actions.in_action = true;
    int handled = 0;
    for (; !actions.queue.empty() && handled < most_actions_a_frame; ++handled) {
        // Moved out and popped before the handler runs, since the handler may add to the queue or
        // remove from it. The reference it gets stays good until the reset below.
        actions.current = std::move(actions.queue.front());
        actions.queue.pop_front();
        handle(client, *actions.current);
        actions.current.reset();
        // Cleared for each action, or a script that skipped one would find the next one empty too.
        actions.moved_on = false;
    }
    actions.in_action = false;
    // At the limit, what is left stays queued for the next call. Actions that a callback skips by
    // itself do not count towards it.
    if (handled == most_actions_a_frame) {
        XServer_error(client, "Aplication hung on retrieving DLL action-info.");
    }
}

} // namespace tolvane
