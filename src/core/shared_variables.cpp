/*
 * Holds two stores of named values, the globals and the player's own, and queues the entries whose
 * change is worth sending. Apart from own movement, sets go through `set_variable`, which updates
 * the store and decides on queueing; `send_changed_variables` later empties both queues. Values
 * received from the service enter the global store without being queued, so their arrival does not
 * send them back.
 */
#include "core/shared_variables.h"

#include "core/client.h"

namespace tolvane {
namespace {

// The static `missing` lets this return a reference for an unknown name without adding an entry.
const Value& value_of(const VariableStore& store, std::string_view name) {
    static const Value missing;
    const SharedVariable* variable = find_named(store.variables, name);
    return variable ? variable->value : missing;
}

bool reads_differently(const Value& stored, const Value& value) {
    return to_text(stored) != to_text(value);
}

/// A stored text counts as the number it spells, and differs from every number if it spells none.
bool differs_as_number(const Value& stored, const Value& value) {
    return (stored.is_text() ? parse_number(stored.text()) : stored.real()) != value.real();
}

/// Stores the value, and notes the change if the name is new or `is_news` says so.
void set_variable(Client& client, VariableStore& store, std::string_view name,
                  const Argument& value, bool (*is_news)(const Value& stored, const Value& value)) {
    // Both checks come before the entry is added, so a refused name or text leaves the store as it
    // was.
    if (!require_sendable(client, name) || !require_sendable(client, value.text())) {
        return;
    }
    auto entry = store.variables.find(name);
    if (entry == store.variables.end()) {
        entry = store.variables.try_emplace(std::string(name)).first;
    }
    Value& stored = entry->second.value;
    if (value.equals(stored)) {
        return;
    }
    Value latest = value.value();
    // A first value is news whatever the comparison says, even when `shs_self_set_precision` has
    // already made the entry. After that, a value that `is_news` turns down is still stored, just
    // not queued.
    if (stored.is_missing() || is_news(stored, latest)) {
        // An entry changed twice before the send is queued twice. The queue holds pointers, not
        // values, so going from 1 to 2 to 3 sends 3 both times.
        store.changed.push_back(&*entry);
    }
    stored = std::move(latest);
}

void send_store(Client& client, VariableStore& store, wire::ToService id, wire::Scope scope) {
    for (const auto* entry : store.changed) {
        const auto& [name, variable] = *entry;
        if (scope == wire::Scope::player && in_debug_mode(client)) {
            debug_line(client.engine, "Sending variable " + name + " = " + to_text(variable.value));
        }
        send_variable(client, id, scope, name, variable.value, variable.precision);
    }
    // Without this the next call would send the same entries again.
    store.changed.clear();
}

} // namespace

void shs_global_set(Client& client, std::string_view name, const Argument& value) {
    XServer_verify(client);
    if (value.is_text()) {
        shs_global_set_string(client, name, value.text());
    } else {
        shs_global_set_real(client, name, value.real());
    }
}

void shs_global_set_real(Client& client, std::string_view name, double value) {
    // Numbers are compared as text here too: one that reads the same as before replaces the stored
    // one without being queued.
    set_variable(client, client.shared.global, name, value, reads_differently);
}

void shs_global_set_string(Client& client, std::string_view name, std::string_view value) {
    set_variable(client, client.shared.global, name, value, reads_differently);
}

Value shs_global_get(Client& client, std::string_view name) {
    XServer_verify(client);
    return XSHs_remove_undef_ined(value_of(client.shared.global, name));
}

double shs_global_get_real(const Client& client, std::string_view name) {
    return value_of(client.shared.global, name).real();
}

std::string shs_global_get_string(const Client& client, std::string_view name) {
    return std::string(value_of(client.shared.global, name).text());
}

bool shs_global_isreal(const Client& client, std::string_view name) {
    return !value_of(client.shared.global, name).is_text();
}

bool shs_global_exists(const Client& client, std::string_view name) {
    return !value_of(client.shared.global, name).is_missing();
}

void shs_self_set(Client& client, std::string_view name, const Argument& value) {
    XServer_verify(client);
    if (value.is_text()) {
        XServer_variable_player_set_string(client, name, value.text());
    } else {
        XServer_variable_player_set_real(client, name, value.real());
    }
}

void XServer_variable_player_set_real(Client& client, std::string_view name, double value) {
    // Movement gets the first try, and a number it takes is not stored here. Texts do not pass
    // this way, so a text named x becomes an ordinary variable.
    if (!set_own_movement(client, name, value)) {
        // Unlike the globals, own numbers are compared by value, so a change too small to show in
        // the text is still queued.
        set_variable(client, client.shared.self, name, value, differs_as_number);
    }
}

void XServer_variable_player_set_string(Client& client, std::string_view name,
                                        std::string_view value) {
    set_variable(client, client.shared.self, name, value, reads_differently);
}

void shs_self_set_precision(Client& client, std::string_view name, double precision) {
    // For a new name this adds an entry whose value is still missing, so `self_variable` goes on
    // reporting it as not set. A new precision queues nothing by itself; it applies when the entry
    // is next sent.
    find_or_add(client.shared.self.variables, name).precision = precision;
}

const Value& self_variable(const Client& client, std::string_view name) {
    return value_of(client.shared.self, name);
}

void send_changed_variables(Client& client) {
    send_store(client, client.shared.global, wire::ToService::global_variable, wire::Scope::global);
    send_store(client, client.shared.self, wire::ToService::player_variable, wire::Scope::player);
}

void receive_global_variable(Client& client, wire::Message& in) {
    wire::Variable received = wire::read_variable(in, client.connection.inbox, wire::Scope::global);
    if (in.failed()) {
        return;
    }
    // Only the value is replaced, so an existing entry keeps its precision. The name is not moved
    // from, and the debug line below can still use it.
    find_or_add(client.shared.global.variables, received.name).value = std::move(received.value);
    if (in_debug_mode(client)) {
        debug_line(client.engine,
                   "Global var " + std::string(received.name) + ", " + std::to_string(received.vt));
    }
}

} // namespace tolvane
