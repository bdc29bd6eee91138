// Nothing the service sends reaches the game as a direct call: it is queued as an action, and
// `shs_step` handles the queue once a frame, in order of arrival.
#pragma once

#include "engine/value.h"

#include <deque>
#include <optional>
#include <vector>

namespace tolvane {

struct Client;

enum class ActionType : int {
    none = 0,
    player_joined = 1,
    player_left = 2,
    chat_line = 3,
    sync_once = 4,
    resource_request = 6,
    sound_play = 7,
    sound_loop = 8,
    sound_stop = 9,
    p2p = 10,
    sync_destroyed = 11,
    sync_extended = 13,
    sync_full = 14,
    friend_online = 15,
    friend_offline = 16,
    disconnect = 19,
    kick = 20,
    room_go_to = 21,
    room_next = 22,
    room_previous = 23,
    room_restart = 24,
    sound_stop_one = 25,
    sound_stop_all = 26,
    session_changed = 28,
    vs_end = 29,
    vs_begin = 30,
    player_joined_silently = 31,
    player_left_silently = 32,
    login_finished = 34,
    register_finished = 35,
    friend_request_result = 36,
    bdb_opened = 40,
    guest_highscore_result = 41,
    data_update_result = 50,
    auth_token = 51,
};

struct Action {
    ActionType type = ActionType::none;
    std::int64_t from = 0; ///< A player, a session, a sound or a result, as the type says.
    std::vector<Value> arguments;
    std::vector<std::string> names; ///< Of the arguments; only the instance syncs have them.

    /// Argument `n`; missing when there is none.
    const Value& argument(int n) const;
};

struct Actions {
    std::deque<Action> queue;
    bool in_action = false; ///< Keeps a `shs_step` inside a callback from dispatching again.
    /// The record that the dispatch handles, taken off the queue so that a callback that removes
    /// the records after it cannot move it.
    std::optional<Action> current;
    /// A callback has moved on from `current`. The getters then read nothing, so that no record is
    /// handled twice.
    bool moved_on = false;
};

/// Queues an action without arguments, and returns it so that more can be added.
Action& XAction(Client& client, ActionType type, std::int64_t from = 0);

/// Queues an action with one argument.
Action& XAction1(Client& client, ActionType type, std::int64_t from, Value value);

// These read the action that is being handled. Without one, or without such an argument, they give
// none, 0, a missing value or the empty text.

ActionType shs_action_get_id(const Client& client);
std::int64_t shs_action_get_sender(const Client& client);
/// The argument as it is stored.
const Value& shs_action_get_argument_real(const Client& client, int n);
/// The argument turned into text.
std::string shs_action_get_argument_string(const Client& client, int n);
/// The argument as a number if it is one, else as text.
Value shs_action_get_argument(Client& client, int n);
bool XServer_action_get_argument_isreal(const Client& client, int n);
std::string_view shs_action_get_argument_name(const Client& client, int n);

/// Removes the action at the front and returns how many are left. Inside a dispatch the first call
/// ends the handling of the current action instead, and each further one removes the next action
/// unhandled: each action is handled once at most, and a loop that skips them all ends.
int shs_action_goto_next(Client& client);

} // namespace tolvane
