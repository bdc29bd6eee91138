#include "core/action_dispatch.h"

#include "core/client.h"

#include <algorithm>

namespace tolvane {
namespace {

/// More than this in one frame means that callbacks keep queueing actions.
constexpr int most_actions_a_frame = 10'000;

void do_nothing(Client&, const Action&) {}

template <ScriptId Callbacks::*script>
void call_alone(Client& client, const Action&) {
    script_call(client.engine, client.callbacks.*script);
}

template <ScriptId Callbacks::*script>
void call_with_sender(Client& client, const Action& action) {
    script_call(client.engine, client.callbacks.*script, {static_cast<double>(action.from)});
}

template <ScriptId Callbacks::*script>
void call_with_text(Client& client, const Action& action) {
    script_call(client.engine, client.callbacks.*script, {to_text(action.argument(0))});
}

void handle_disconnect(Client& client, const Action&) {
    script_call(client.engine, client.callbacks.script_noconnection, {"Disconnect"});
}

struct Row {
    ActionType type;
    void (*handle)(Client& client, const Action& action);
};

constexpr Row rows[] = {
    {ActionType::none, do_nothing},
    {ActionType::disconnect, handle_disconnect},
    {ActionType::kick, call_with_text<&Callbacks::script_kick>},
    {ActionType::session_changed, call_with_sender<&Callbacks::script_session>},
    {ActionType::vs_end, call_alone<&Callbacks::script_vs_end>},
    {ActionType::vs_begin, call_alone<&Callbacks::script_vs_begin>},
    {ActionType::login_finished, handle_login_finished},
    {ActionType::register_finished, handle_register_finished},
    {ActionType::data_update_result, call_with_sender<&Callbacks::script_data_update_result>},
    {ActionType::auth_token, call_with_text<&Callbacks::script_auth_token>},
};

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
    actions.in_action = true;
    int handled = 0;
    for (; !actions.queue.empty() && handled < most_actions_a_frame; ++handled) {
        // A callback may call `shs_action_goto_next`, which must not free what is being handled.
        const Action action = actions.queue.front();
        handle(client, action);
        shs_action_goto_next(client);
    }
    actions.in_action = false;
    if (handled == most_actions_a_frame) {
        XServer_error(client, "Aplication hung on retrieving DLL action-info.");
    }
}

} // namespace tolvane
