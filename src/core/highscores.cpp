/*
 * Mirrors the service's highscore lists in `client.highscores` and posts scores to them. A list
 * has to be defined by its own message before entries for it are kept, and queries read that local
 * copy. Posting leaves the copy alone: a new score shows up when the service sends it as an entry.
 * The result of a guest post returns as an action that calls the stored callback.
 */
#include "core/highscores.h"

#include "core/client.h"
#include "utf8/utf8.h"

namespace tolvane {
namespace {

/// The last byte of a posted score.
enum class PostMode : std::uint8_t { add, replace };

// An undefined list gives an empty span, so loops over it do nothing and its size is 0. The span
// looks into the list's own vector, so don't hold it while entries are added or cleared.
std::span<const HighscoreEntry> entries_of(const Client& client, std::int64_t list) {
    const HighscoreList* found = client.highscores.lists.find(list);
    return found ? found->entries : std::span<const HighscoreEntry>();
}

const HighscoreEntry* entry_at(const Client& client, std::int64_t list, int position) {
    const auto entries = entries_of(client, list);
    // `std::ssize` is signed, which keeps the comparison with an `int` signed too. With 3 entries,
    // positions 0 to 2 give an entry, while -1 and 3 give null.
    return position >= 0 && position < std::ssize(entries) ? &entries[position] : nullptr;
}

bool require_list(Client& client, std::int64_t list) {
    const bool exists = shs_highscore_list_exists(client, list);
    if (!exists) {
        dialog_error(client.engine, "Highscore list does not exist.");
    }
    return exists;
}

void post_score(Client& client, std::int64_t list, double score, PostMode mode) {
    if (require_list(client, list)) {
        wire::Writer& out = XServer_preparesend(client);
        // The order of these calls is the layout of the message: the list id in 32 bits, the score
        // as a double, then the mode byte.
        out.s32(static_cast<std::int32_t>(list)).f64(score).u8(number_of(mode));
        XServer_send(client, wire::ToService::highscore_post);
    }
}

} // namespace

int shs_highscore_list_count(const Client& client) {
    return client.highscores.lists.count();
}

std::int64_t shs_highscore_list_id(const Client& client, int index) {
    const HighscoreList* list = client.highscores.lists.at(index);
    return list ? list->id : 0;
}

bool shs_highscore_list_exists(const Client& client, std::int64_t list) {
    return client.highscores.lists.find(list) != nullptr;
}

std::string shs_highscore_list_title(const Client& client, std::int64_t list) {
    const HighscoreList* found = client.highscores.lists.find(list);
    return found ? found->title : "";
}

int shs_highscore_count(const Client& client, std::int64_t list) {
    return static_cast<int>(entries_of(client, list).size());
}

std::string shs_highscore_name(const Client& client, std::int64_t list, int position) {
    const HighscoreEntry* entry = entry_at(client, list, position);
    return entry ? entry->name : "";
}

Value shs_highscore_score(const Client& client, std::int64_t list, int position) {
    // `entry_at` gives null for a missing list and for a missing position alike, so the list is
    // tested on its own to tell the empty text from 0.
    if (!shs_highscore_list_exists(client, list)) {
        return "";
    }
    const HighscoreEntry* entry = entry_at(client, list, position);
    return entry ? entry->score : 0;
}

int shs_highscore_find_pos(const Client& client, std::int64_t list, std::string_view name) {
    const auto entries = entries_of(client, list);
    for (int position = 0; position < std::ssize(entries); ++position) {
        if (entries[position].name == name) {
            return position;
        }
    }
    // An undefined list gives 0, which is also the first position. A caller who must tell the two
    // apart asks `shs_highscore_list_exists` first.
    return shs_highscore_list_exists(client, list) ? -1 : 0;
}

double shs_highscore_self_score(const Client& client, std::int64_t list) {
    const std::string own_name = lower_case(shs_self_name(client));
    for (const HighscoreEntry& entry : entries_of(client, list)) {
        // Both sides are lowered, so the own name "Anna" finds an entry "anna".
        // `shs_highscore_find_pos` compares the exact spelling instead.
        if (lower_case(entry.name) == own_name) {
            return entry.score;
        }
    }
    return 0;
}

void shs_highscore_add(Client& client, std::int64_t list, double score) {
    post_score(client, list, score, PostMode::add);
}

void shs_highscore_replace(Client& client, std::int64_t list, double score) {
    post_score(client, list, score, PostMode::replace);
}

void shs_highscore_add_guest(Client& client, std::int64_t list, std::string_view name, double score,
                             const Argument& callback) {
    if (!callback.is_number()) {
        XServer_error(client, "shs_highscore_add_guest: Expected the callback to be a script, but "
                              "found a string. There should be no quotes around its name.");
    } else if (require_sendable(client, name)) {
        // One slot serves all guest posts, so a result that arrives after a newer request goes to
        // the newer script.
        client.highscores.callback_guest_highscore = to_script(callback);
        XShs_highscore_add_guest(client, list, name, score);
    }
}

void XShs_highscore_add_guest(Client& client, std::int64_t list, std::string_view name,
                              double score) {
    if (require_list(client, list)) {
        wire::Writer& out = XServer_preparesend(client);
        // The inner call runs first, so the id is written ahead of the name; the score and the
        // mode byte follow. A guest post has no replacing form and uses `add`.
        XServer_writestring(out.s32(static_cast<std::int32_t>(list)), name);
        out.f64(score).u8(number_of(PostMode::add));
        XServer_send(client, wire::ToService::highscore_guest);
    }
}

void receive_highscore_list(Client& client, wire::Message& in) {
    const std::int64_t id = in.u32();
    const std::string_view title = XServer_readstring(in);
    if (in.failed()) {
        return;
    }
    debug_mode_line(client, "Creating highscorelist " + std::to_string(id));
    if (client.highscores.lists.add(id, {id, std::string(title)}) && client.setup.show_errors) {
        debug_line(client.engine, "Success.");
    }
}

void receive_highscore_entry(Client& client, wire::Message& in) {
    const std::int64_t id = in.u32();
    // The name is read before the score, as braced initialisers run left to right.
    HighscoreEntry entry{.name = std::string(XServer_readstring(in)), .score = in.f64()};
    if (in.failed()) {
        return;
    }
    debug_mode_line(client, "Highscorelist " + std::to_string(id) + ": " + entry.name + " => " +
                                number_to_text(entry.score));
    if (HighscoreList* list = client.highscores.lists.find(id)) {
        // Moving the entry empties its name, so this has to come after the debug line that prints
        // it. An entry for an undefined list is dropped.
        list->entries.push_back(std::move(entry));
        debug_mode_line(client, "Success.");
    }
}

void receive_highscore_clear(Client& client, wire::Message& in) {
    const std::int64_t id = in.u32();
    if (in.failed()) {
        return;
    }
    debug_mode_line(client, "Clearing highscorelist " + std::to_string(id));
    if (HighscoreList* list = client.highscores.lists.find(id)) {
        // The list stays defined with its title, so it counts 0 entries and can be filled again.
        list->entries.clear();
        debug_mode_line(client, "Success.");
    }
}

void receive_highscore_guest_result(Client& client, wire::Message& in) {
    if (const int result = in.u8(); !in.failed()) {
        // The result is carried in the action's `from`, where the handler below picks it up for
        // the script.
        XAction(client, ActionType::guest_highscore_result, result);
    }
}

void handle_guest_highscore_result(Client& client, const Action& action) {
    script_call(client.engine, client.highscores.callback_guest_highscore, {action.from});
}

} // namespace tolvane
