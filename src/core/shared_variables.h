// The named values that other players see: the shared globals, and the own player's variables.
// A set only notes a change; the network step sends it while the client is logged in.
#pragma once

#include "core/argument.h"
#include "core/name_map.h"
#include "core/wire/frames.h"
#include "core/wire/values.h"

namespace tolvane {

struct Client;

struct SharedVariable {
    Value value; ///< Missing while only its precision has been set.
    double precision = wire::default_precision;
};

struct VariableStore {
    NameMap<SharedVariable> variables;
    /// The entries to send, once for each change. Entries only ever go all together, with this.
    std::vector<const NameMap<SharedVariable>::value_type*> changed;
};

struct SharedVariables {
    VariableStore global;
    VariableStore self;
};

/// Sets a shared global to a number or a text. It is sent if it reads differently as text.
void shs_global_set(Client& client, std::string_view name, const Argument& value);
void shs_global_set_real(Client& client, std::string_view name, double value);
void shs_global_set_string(Client& client, std::string_view name, std::string_view value);

/// The number or text of a shared global; 0 for one that was never set.
Value shs_global_get(Client& client, std::string_view name);
/// 0 unless it is a number.
double shs_global_get_real(const Client& client, std::string_view name);
/// Empty unless it is a text.
std::string shs_global_get_string(const Client& client, std::string_view name);
/// False only for a text.
bool shs_global_isreal(const Client& client, std::string_view name);
bool shs_global_exists(const Client& client, std::string_view name);

/// Sets an own variable to a number or a text. Numbers named x, y, speed and direction are no
/// variables: they travel as the own movement.
void shs_self_set(Client& client, std::string_view name, const Argument& value);
void XServer_variable_player_set_real(Client& client, std::string_view name, double value);
void XServer_variable_player_set_string(Client& client, std::string_view name,
                                        std::string_view value);

/// Sets the largest error with which that own variable may travel.
void shs_self_set_precision(Client& client, std::string_view name, double precision);

/// An own variable; missing when it is not set.
const Value& self_variable(const Client& client, std::string_view name);

/// Frames the changed shared globals, then the changed own variables.
void send_changed_variables(Client& client);

void receive_global_variable(Client& client, wire::Message& in);

} // namespace tolvane
