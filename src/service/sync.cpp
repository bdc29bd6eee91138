/*
 * Passes the instance syncs of one member on to the rest of its session, and keeps those that have
 * an id so that they can be shown to whoever joins later. The receive functions read a message,
 * look its instance up in the session's `synced`, and send the outcome to the members who still
 * hold that instance, as `dropped_by` tells. `synced.size` runs alongside the map and must change
 * with it, because new instances and variables are admitted by it. Joining and leaving also move
 * the windows, the ranges of ids from which a member may create instances.
 */
#include "service/sync.h"

#include "service/hub.h"
#include "service/outflow.h"
#include "service/send.h"
#include "service/text.h"

#include <algorithm>
#include <optional>

namespace tolvane::service {
namespace {

using wire::ToClient;

/// The windows 1 to 64 are all that lie wholly within 16 bits.
constexpr int window_count = (UINT16_MAX + 1) / wire::sync_window_size - 1;
// A sync that announces more variables than this fails as a whole; none of them are read.
constexpr std::size_t most_variables = 13;

/// A player keeps its window if it can, so that a sync that crosses the move is still good.
int free_window(const Session& session, const Player& player) {
    // Counts from 0, whereas windows count from 1. A player with window 5 starts at 4, so step 0
    // tries (4 + 0) % 64 + 1 = 5, its own. One without a window starts at its id: 70 gives 70 % 64
    // + 1 = 7.
    const PlayerId first =
        player.sync_window != no_sync_window ? player.sync_window - 1 : player.id;
    for (int step = 0; step < window_count; ++step) {
        const int window = static_cast<int>((first + step) % window_count) + 1;
        // The player itself is left out, because it may already be among the members, and its old
        // window would then seem taken. Members without a window never clash, as `window` is at
        // least 1.
        if (std::none_of(session.members.begin(), session.members.end(), [&](const Player* member) {
                return member != &player && member->sync_window == window;
            })) {
            return window;
        }
    }
    return no_sync_window;
}

// The client is told the first and last id, both inclusive: window 2 runs from twice the window
// size to one less than three times it. Having no window is sent as 0 and 0.
void assign_window(Player& player, int window) {
    player.sync_window = window;
    const auto start = static_cast<SyncId>(window * wire::sync_window_size);
    const auto end =
        static_cast<SyncId>(window == no_sync_window ? 0 : start + wire::sync_window_size - 1);
    send(player.peer, ToClient::sync_window, {U16{start}, U16{end}});
}

// A variable that came with the sync and was changed later counts twice, as both values are kept.
// What is added to `synced.size` for an instance must equal what `destroy` takes off, so any
// change to these variables has to adjust the sum too.
std::size_t size_of(const SyncedInstance& instance) {
    std::size_t size = instance.changed_variables.size();
    for (const auto& [name, value] : instance.first_variables) {
        size += entry_size(name, value);
    }
    return size;
}

// The result is of use only if `in` has not failed afterwards, which the caller must check.
SyncedInstance read_instance(wire::Message& in, const Player& owner) {
    SyncedInstance instance{owner.id, ToClient{in.mid}, wire::read_sync_head(in)};
    if (instance.head.variable_count > most_variables) {
        in.fail();
    }
    for (int count = 0; count < instance.head.variable_count && !in.failed(); ++count) {
        wire::Variable variable = wire::read_variable(in, owner.peer.inbox, wire::Scope::sync);
        instance.first_variables.emplace_back(variable.name, std::move(variable.value));
    }
    return instance;
}

/// The message that creates the instance, from its flags on. The variables are written anew,
/// because the sender's cache indexes mean nothing to a receiver.
wire::Writer description_of(const SyncedInstance& instance) {
    wire::Writer out;
    wire::write_sync_head(out, instance.head);
    for (const auto& [name, value] : instance.first_variables) {
        write_record(out, name, value);
    }
    return out;
}

// An id belongs to the window that its division by the window size gives. Ids below one window
// size give 0, which equals `no_sync_window`, so without the first test a player with no window
// could use them.
bool may_add(const Hub& hub, const Player& player, SyncId id, const SyncedInstance& instance) {
    const SyncedInstances& synced = player.session->synced;
    return player.sync_window != no_sync_window &&
           id / wire::sync_window_size == player.sync_window &&
           synced.size + size_of(instance) <= hub.settings.limits.synced_instances;
}

/// Why the instance's variables cannot be shown to others, or null.
const char* text_fault(const SyncedInstance& instance) {
    for (const auto& [name, value] : instance.first_variables) {
        if (!is_utf8(name)) {
            return "The name of a variable must be UTF-8 text.";
        }
        if (!is_utf8_or_number(value)) {
            return "The value of a variable must be UTF-8 text.";
        }
    }
    return nullptr;
}

/// Any instance with that id, whether the player holds it or not.
SyncedInstance* find_any_instance(const Player& player, SyncId id) {
    std::map<SyncId, SyncedInstance>& instances = player.session->synced.instances;
    const auto found = instances.find(id);
    return found == instances.end() ? nullptr : &found->second;
}

/// Null for an instance that the player has dropped.
SyncedInstance* find_instance(const Player& player, SyncId id) {
    SyncedInstance* instance = find_any_instance(player, id);
    return instance && !instance->dropped_by.contains(player.id) ? instance : nullptr;
}

/// Why the sync of an instance with that id, or of a one-time one without, is refused; or null.
const char* refusal_of(const Hub& hub, const Player& player, std::optional<SyncId> id,
                       const SyncedInstance& instance) {
    if (const char* fault = text_fault(instance)) {
        return fault;
    }
    // A one-time sync skips these checks, since it is never stored. The search covers dropped
    // instances too: a player may hand one over and then drop it, but its id stays taken while
    // others hold it.
    if (id && (find_any_instance(player, *id) || !may_add(hub, player, *id, instance))) {
        return "The instance could not be synced in this session.";
    }
    return nullptr;
}

/// Shows the others of the session the instance, and keeps it unless it is a one-time sync.
void pass_on(Player& owner, std::optional<SyncId> id, SyncedInstance instance,
             const wire::Writer& description) {
    Session& session = *owner.session;
    if (!id) {
        return send(session.members, instance.kind,
                    {Reference{owner.id}, Bytes{description.written()}}, &owner);
    }
    send(session.members, instance.kind,
         {Reference{owner.id}, U16{*id}, Bytes{description.written()}}, &owner);
    // Must come before the move below, which takes the variables out of `instance`.
    session.synced.size += size_of(instance);
    session.synced.instances.emplace(*id, std::move(instance));
}

/// The members who hold the instance, but `except`.
std::vector<Player*> holders(const Session& session, const SyncedInstance& instance,
                             const Player* except = nullptr) {
    // Keeps the order of `session.members`, on which the handover relies to choose the next owner.
    // The owner is never in `dropped_by`, so it counts as a holder while it is a member.
    std::vector<Player*> found;
    for (Player* member : session.members) {
        if (member != except && !instance.dropped_by.contains(member->id)) {
            found.push_back(member);
        }
    }
    return found;
}

// The id must exist, or `at` throws. The destroyer is sent nothing. The messages and the
// subtraction both need `instance`, so the erasure, which ends that reference, comes last.
void destroy(Session& session, SyncId id, const Player& destroyer) {
    const SyncedInstance& instance = session.synced.instances.at(id);
    send(holders(session, instance, &destroyer), ToClient::sync_destroy, {U16{id}});
    session.synced.size -= size_of(instance);
    session.synced.instances.erase(id);
}

/// As it now is, to a member who does not hold it.
void show(Peer& peer, SyncId id, const SyncedInstance& instance) {
    // The creating message carries the current owner and the latest movement, but the variables as
    // they first came. The changed ones must follow it, so that the instance exists for the
    // receiver and the newer values replace the older.
    send(peer, instance.kind,
         {Reference{instance.owner}, U16{id}, Bytes{description_of(instance).written()}});
    for (const auto& [name, value] : instance.changed_variables) {
        send(peer, ToClient::instance_variable, {U16{id}, Record{name, &value}});
    }
}

} // namespace

void join_syncs(Session& session, Player& player) {
    for (const auto& [id, instance] : session.synced.instances) {
        show(player.peer, id, instance);
    }
    assign_window(player, free_window(session, player));
}

void rejoin_syncs(Session& session, const Player& player) {
    for (auto& [id, instance] : session.synced.instances) {
        // `erase` returns 1 only for an instance that this player had dropped, so those it still
        // holds are not created a second time.
        if (instance.dropped_by.erase(player.id) != 0) {
            show(player.peer, id, instance);
        }
    }
}

// Changes nothing in the session: the player's own instances stay in the map until `leave_syncs`
// ends them for the others.
void withdraw_syncs(const Session& session, Player& player) {
    for (const auto& [id, instance] : session.synced.instances) {
        if (!instance.dropped_by.contains(player.id)) {
            send(player.peer, ToClient::sync_destroy, {U16{id}});
        }
    }
}

void leave_syncs(Session& session, const Player& player) {
    std::map<SyncId, SyncedInstance>& instances = session.synced.instances;
    for (auto& [id, instance] : instances) {
        // Were the id to stay, the player would be shown the instance on coming back, yet get none
        // of its later changes.
        instance.dropped_by.erase(player.id);
    }
    for (auto next = instances.begin(); next != instances.end();) {
        // The iterator moves on before `destroy` erases the entry, which would otherwise
        // invalidate it.
        if (const auto& [id, instance] = *next++; instance.owner == player.id) {
            destroy(session, id, player);
        }
    }
    const auto waiting =
        std::find_if(session.members.begin(), session.members.end(),
                     [](const Player* member) { return member->sync_window == no_sync_window; });
    // The first member without a window inherits this one. Instances that the leaver had handed
    // over keep their ids in it, and `may_add` does not look at those; `refusal_of` turns them
    // down as taken.
    if (waiting != session.members.end() && player.sync_window != no_sync_window) {
        assign_window(**waiting, player.sync_window);
    }
}

void receive_sync(Hub& hub, Player& player, wire::Message& in) {
    const ToClient kind{in.mid};
    // Has to be settled before anything is read, because a one-time sync has no id in front of its
    // head.
    const bool once = kind == ToClient::sync_once || kind == ToClient::sync_once_second;
    const std::optional<SyncId> id = once ? std::nullopt : std::optional(in.u16());
    SyncedInstance instance = read_instance(in, player);
    if (in.failed()) {
        return;
    }
    // Built before `instance` is moved away, and used twice: its size is what `may_pass_on`
    // weighs, and its bytes are what the others receive.
    const wire::Writer description = description_of(instance);
    if (const char* refusal = refusal_of(hub, player, id, instance)) {
        send_error(player.peer, refusal);
    } else if (may_pass_on(hub, player.peer, Relayed::sync, description.written().size())) {
        return pass_on(player, id, std::move(instance), description);
    }
    // Reached when the sync was refused or held back. The sender already has the instance, so it
    // is told to remove it; a one-time sync leaves nothing to remove.
    if (id) {
        send(player.peer, ToClient::sync_destroy, {U16{*id}});
    }
}

void receive_sync_destroy(Hub&, Player& player, wire::Message& in) {
    const SyncId id = in.u16();
    SyncedInstance* instance = find_instance(player, id);
    if (in.failed() || !instance) {
        return;
    }
    const bool is_extended = instance->kind == ToClient::sync_extended ||
                             instance->kind == ToClient::sync_extended_second;
    if (is_extended && instance->owner != player.id) {
        // The others are told nothing and keep their copies; `holders` skips this player from now
        // on.
        instance->dropped_by.insert(player.id);
    } else {
        destroy(*player.session, id, player);
    }
}

void receive_instance_variable(Hub& hub, Player& player, wire::Message& in) {
    const SyncId id = in.u16();
    const wire::Variable variable =
        wire::read_variable(in, player.peer.inbox, wire::Scope::instance);
    SyncedInstance* instance = find_instance(player, id);
    if (in.failed() || !instance) {
        return;
    }
    if (!is_utf8(variable.name)) {
        return send_error(player.peer, "The name of a variable must be UTF-8 text.");
    }
    if (!is_utf8_or_number(variable.value)) {
        return send_error(player.peer, "The value of a variable must be UTF-8 text.");
    }
    SyncedInstances& synced = player.session->synced;
    ValueTable& variables = instance->changed_variables;
    // What everything but this instance's changed variables takes. With a limit of 1000, a total
    // of 900 and 200 in this table, the rest is 700, so the table may grow to 300. The total has
    // to be within the limit already, or the subtraction below could wrap around.
    const std::size_t rest = synced.size - variables.size();
    if (!variables.set(variable.name, variable.value,
                       hub.settings.limits.synced_instances - rest)) {
        return send_error(player.peer, "The synced instances of this session take too much room.");
    }
    synced.size = rest + variables.size();
    send(holders(*player.session, *instance, &player), ToClient::instance_variable,
         {U16{id}, Record{variable.name, &variable.value}});
}

void receive_instance_movement(Hub&, Player& player, wire::Message& in) {
    // Taken before the id is read, so that the id and movement can be passed on as the bytes that
    // came.
    const wire::ByteSpan payload = in.unread();
    SyncedInstance* instance = find_instance(player, in.u16());
    const wire::FullMovement movement = wire::read_full_movement(in);
    if (!in.failed() && instance) {
        // Kept so that `show` places the instance where it last was, not where it was created.
        instance->head.movement = movement;
        send(holders(*player.session, *instance, &player), ToClient::instance_movement,
             {Bytes{read_since(payload, in)}});
    }
}

void receive_instance_handover(Hub&, Player& player, wire::Message& in) {
    const SyncId id = in.u16();
    SyncedInstance* instance = find_instance(player, id);
    if (in.failed() || !instance) {
        return;
    }
    const std::vector<Player*> others = holders(*player.session, *instance, &player);
    if (instance->owner != player.id || others.empty()) {
        return send(player.peer, ToClient::instance_owner, {U16{id}, Reference{instance->owner}});
    }
    // Set before sending, so that the message names the new owner. This time nobody is excepted,
    // so the former owner hears of it as well. The id stays the same, though it lies in the former
    // owner's window, and the instance now ends when the new owner leaves.
    instance->owner = others.front()->id;
    send(holders(*player.session, *instance), ToClient::instance_owner,
         {U16{id}, Reference{instance->owner}});
}

} // namespace tolvane::service
