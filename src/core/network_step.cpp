/*
 * Runs the network step of a frame: arrived messages first, then the own changes, the deferred
 * scripts and the smoothing. The flush comes last, so that what the earlier parts have framed goes
 * out in the same step. The login flag is read only after the messages have been handled.
 */
#include "core/network_step.h"

#include "core/client.h"
#include "core/dispatcher.h"

namespace tolvane {
namespace {

void send_changes(Client& client) {
    send_changed_variables(client);
    send_instance_changes(client);
    send_own_movement(client);
}

/// What is pushed meanwhile waits for the next step.
void run_deferred_scripts(Client& client) {
    std::deque<ScriptId>& queue = client.network.socket_script_queue;
    // The length is taken once, so a script that pushes itself again runs once a step instead of
    // forever. The second test keeps front() off a queue that a script has emptied.
    for (std::size_t due = queue.size(); due > 0 && !queue.empty(); --due) {
        const ScriptId script = queue.front();
        queue.pop_front();
        if (script == deferred_login) {
            XServer_login_execute(client);
        } else {
            script_call(client.engine, script);
        }
    }
}

} // namespace

void receive_messages(Client& client) {
    wire::Inbox& inbox = client.connection.inbox;
    // All messages of one batch share this arrival time; it is reset below so that it cannot
    // outlast them.
    client.smoothing.batch_arrival = clock_microseconds(client.engine);
    while (auto message = wire::next_message(inbox)) {
        dispatch_message(client, *message);
    }
    client.smoothing.batch_arrival.reset();
    if (const std::size_t tail = wire::unparsed(inbox).size(); tail > 0) {
        debug_line(client.engine, "Bytes left: " + std::to_string(tail));
    }
}

void XServer_step(Client& client) {
    receive_messages(client);
    if (client.login.loggedin) {
        send_changes(client);
    }
    if (shs_info_isconnected(client)) {
        run_deferred_scripts(client);
    }
    smooth_players(client);
    XServer_flush(client);
}

void XServer_script_push(Client& client, ScriptId script) {
    client.network.socket_script_queue.push_back(script);
}

} // namespace tolvane
