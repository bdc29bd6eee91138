// The other players: who is here, and the variables that they share. A player who is not here is
// no error: every getter answers with 0, false or the empty text.
#pragma once

#include "core/mover.h"
#include "core/player_variables.h"
#include "core/roster.h"
#include "core/wire/frames.h"
#include "engine/instances.h"

#include <unordered_map>

namespace tolvane {

/// The player's name is the variable "name". The shown x, y, speed and direction read as variables
/// of those names. What every frame reads comes first, from the start of a line of memory.
struct alignas(64) PlayerRecord {
    PlayerId id = 0;
    int admininfo = 0;
    bool image_index_changed = false; ///< An image index has arrived that is not yet shown.
    bool has_changed = false;
    MotionState motion;
    PlayerVariables variables;
};

/// The instances that simple mode has parked: each has been hidden for a whole frame, and would be
/// placed just so again every frame, until its player's room, its player's record or the current
/// room changes.
struct ParkedPlayers {
    std::unordered_map<PlayerId, std::vector<InstanceId>> by_player;
    double room = 0; ///< The current room when they were parked.
    ObjectId kind = ObjectId::none;
};

struct Players : Roster<PlayerId, PlayerRecord> {
    /// Of every player there has been; clearing the players keeps them.
    VariableNames names;
    ParkedPlayers parked;
    /// Players whose parked instances are to be placed anew.
    std::vector<PlayerId> to_wake;
    bool wake_all = false;

    void clear() {
        Roster::clear();
        wake_all = true;
    }
};

/// The value with that name, borrowed from the record; neither number nor text if there is none.
Argument player_value(const Players& players, const PlayerRecord& player, std::string_view name);

/// Adds or replaces a value.
void player_store(Players& players, PlayerRecord& player, std::string_view name, Value value);

int shs_other_count(const Client& client);

/// The player at `index`, in the order of joining; 0 when there is none.
PlayerId shs_other_find(const Client& client, int index);

/// The first player with that name, capitals aside; -1 when there is none.
PlayerId shs_other_find_by_name(const Client& client, std::string_view name);

/// Whether that player has a variable with that name.
bool shs_other_exists(const Client& client, PlayerId player, std::string_view name);

/// The number or text of a player's variable. "x" and "y" are the smoothed position.
Value shs_other_get(Client& client, PlayerId player, std::string_view name);
/// 0 unless it is a number.
double shs_other_get_real(const Client& client, PlayerId player, std::string_view name);
/// Empty unless it is a text. Copy it to keep it beyond the next `shs_step` or logout.
std::string_view shs_other_get_string(const Client& client, PlayerId player, std::string_view name);
/// False only for a text.
bool shs_other_isreal(const Client& client, PlayerId player, std::string_view name);

/// No message sets this flag, so it is always false.
bool shs_other_has_changed(const Client& client, PlayerId player);

/// 0 for an ordinary player.
int shs_other_admin_rights(const Client& client, PlayerId player);

/// Whether that player's image index has arrived since the last call.
bool XServer_other_index_changed(Client& client, PlayerId player);

/// Moves every player's shown position on by one frame.
void smooth_players(Client& client);

/// In debug mode, shows that the service sent `what` about a player who is not here.
void report_unknown_player(Client& client, std::string_view what, PlayerId player);

void receive_player_presence(Client& client, wire::Message& in);
void receive_player_variable(Client& client, wire::Message& in);
void receive_admin_rights(Client& client, wire::Message& in);

} // namespace tolvane
