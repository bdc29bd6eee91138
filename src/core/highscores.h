// The game's highscore lists, in the order in which the service sends them. A list that it has not
// defined reads as 0 or the empty text.
#pragma once

#include "core/actions.h"
#include "core/argument.h"
#include "core/roster.h"
#include "core/wire/frames.h"

namespace tolvane {

struct HighscoreEntry {
    std::string name;
    double score = 0;
};

struct HighscoreList {
    std::int64_t id = 0;
    std::string title;
    std::vector<HighscoreEntry> entries;
};

/// Logout keeps them.
struct Highscores {
    Roster<std::int64_t, HighscoreList> lists;
    ScriptId callback_guest_highscore = ScriptId::none;
};

int shs_highscore_list_count(const Client& client);
/// The id of the list at `index`, in the order of definition.
std::int64_t shs_highscore_list_id(const Client& client, int index);
bool shs_highscore_list_exists(const Client& client, std::int64_t list);
std::string shs_highscore_list_title(const Client& client, std::int64_t list);

int shs_highscore_count(const Client& client, std::int64_t list);
std::string shs_highscore_name(const Client& client, std::int64_t list, int position);
/// A number, 0 where there is no entry; but the empty text for a list that is not defined.
Value shs_highscore_score(const Client& client, std::int64_t list, int position);
/// The first position with exactly that name; -1 when a defined list has none.
int shs_highscore_find_pos(const Client& client, std::int64_t list, std::string_view name);
/// The first score under the own name, capitals aside; 0 when there is none.
double shs_highscore_self_score(const Client& client, std::int64_t list);

// Posting to a list that is not defined shows an error, hidden errors or not, and sends nothing.

/// Posts a score beside the own earlier ones.
void shs_highscore_add(Client& client, std::int64_t list, double score);
/// Posts a score in place of the own earlier one.
void shs_highscore_replace(Client& client, std::int64_t list, double score);
/// Posts a score under any name. `callback`, a `ScriptId`, is called with the service's result.
void shs_highscore_add_guest(Client& client, std::int64_t list, std::string_view name, double score,
                             const Argument& callback);
/// The same, keeping the callback of the last request.
void XShs_highscore_add_guest(Client& client, std::int64_t list, std::string_view name,
                              double score);

void receive_highscore_list(Client& client, wire::Message& in);
void receive_highscore_entry(Client& client, wire::Message& in);
void receive_highscore_clear(Client& client, wire::Message& in);
void receive_highscore_guest_result(Client& client, wire::Message& in);
void handle_guest_highscore_result(Client& client, const Action& action);

} // namespace tolvane
