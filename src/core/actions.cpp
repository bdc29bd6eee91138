/*
 * Queues actions and lets scripts read them. The getters all go through one function that picks
 * the action to read, so they agree on it both inside a dispatch and outside one.
 */
#include "core/actions.h"

#include "core/client.h"

namespace tolvane {
namespace {

// Inside a dispatch this is the current action, outside one the front of the queue. The shared
// empty action stands in when there is neither, so callers need no check for null.
const Action& head(const Client& client) {
    static const Action no_action;
    const Actions& actions = client.actions;
    if (actions.current) {
        return actions.moved_on ? no_action : *actions.current;
    }
    return actions.queue.empty() ? no_action : actions.queue.front();
}

} // namespace

const Value& Action::argument(int n) const {
    static const Value missing;
    return n >= 0 && n < std::ssize(arguments) ? arguments[n] : missing;
}

Action& XAction(Client& client, ActionType type, std::int64_t from) {
    // The reference stays good while others are added at the end of the deque, and until this
    // action is taken off.
    return client.actions.queue.emplace_back(Action{.type = type, .from = from});
}

Action& XAction1(Client& client, ActionType type, std::int64_t from, Value value) {
    Action& action = XAction(client, type, from);
    action.arguments.push_back(std::move(value));
    return action;
}

ActionType shs_action_get_id(const Client& client) {
    return head(client).type;
}

std::int64_t shs_action_get_sender(const Client& client) {
    return head(client).from;
}

const Value& shs_action_get_argument_real(const Client& client, int n) {
    return head(client).argument(n);
}

std::string shs_action_get_argument_string(const Client& client, int n) {
    return to_text(head(client).argument(n));
}

Value shs_action_get_argument(Client& client, int n) {
    XServer_verify(client);
    if (XServer_action_get_argument_isreal(client, n)) {
        return shs_action_get_argument_real(client, n);
    }
    return shs_action_get_argument_string(client, n);
}

bool XServer_action_get_argument_isreal(const Client& client, int n) {
    return XServer_is_real(head(client).argument(n));
}

std::string_view shs_action_get_argument_name(const Client& client, int n) {
    const std::vector<std::string>& names = head(client).names;
    // The result is a view into the action's own name, so it must not be kept longer than the
    // action.
    return n >= 0 && n < std::ssize(names) ? names[n] : std::string_view();
}

// With one action being handled and two queued, the first call removes nothing and returns 2, the
// second returns 1 and the third 0.
int shs_action_goto_next(Client& client) {
    Actions& actions = client.actions;
    if (actions.current && !actions.moved_on) {
        actions.moved_on = true;
    } else if (!actions.queue.empty()) {
        actions.queue.pop_front();
    }
    return static_cast<int>(actions.queue.size());
}

} // namespace tolvane
