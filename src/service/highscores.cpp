/*
 * Stores scores in the lists that the settings define and sends those lists to clients. Both ways
 * of posting end in the same insertion, which trims the list and marks it as changed; the marks
 * gather until the next round of sending, when each marked list goes out once, however many scores
 * it received. A list is always sent whole, emptied first and then filled from the best score
 * down.
 */
#include "service/highscores.h"

#include "service/accounts.h"
#include "service/hub.h"
#include "service/send.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvane::service {
namespace {

using wire::ToClient;

constexpr std::uint8_t replace_mode = 1;

// Rules out infinities and NaN, which could not be ranked sensibly, and ids that no list has.
bool can_stand_in(const Hub& hub, std::uint32_t list, double score) {
    const std::vector<HighscoreList>& lists = hub.settings.highscore_lists;
    return std::isfinite(score) &&
           std::any_of(lists.begin(), lists.end(),
                       [list](const HighscoreList& defined) { return defined.id == list; });
}

void add_entry(Hub& hub, std::uint32_t list, std::string_view name, double score) {
    hub.store.write("INSERT INTO highscores (list, name, score) VALUES (?, ?, ?)",
                    {std::int64_t{list}, name, score});
    // Skips the best entries up to the limit and deletes all after them; a limit of -1 means no
    // limit in SQLite. With room for 10, an 11th entry pushes out the lowest, which may be the new
    // one. Of equal scores the higher id goes first.
    hub.store.write("DELETE FROM highscores WHERE id IN (SELECT id FROM highscores WHERE list = ?"
                    " ORDER BY score DESC, id LIMIT -1 OFFSET ?)",
                    {std::int64_t{list}, std::int64_t{hub.settings.limits.highscore_entries}});
    hub.highscores.changed.insert(list);
}

void send_entries(Hub& hub, std::uint32_t list, std::span<Player* const> players) {
    send(players, ToClient::highscore_clear, {U32{list}});
    for (const Store::Row& entry :
         hub.store.rows("SELECT name, score FROM highscores WHERE list = ? ORDER BY score DESC, id",
                        {std::int64_t{list}})) {
        send(players, ToClient::highscore_entry,
             {U32{list}, String{entry[0].text()}, F64{entry[1].real()}});
    }
}

GuestScoreResult add_guest_entry(Hub& hub, Player& poster, std::uint32_t list,
                                 std::string_view name, double score) {
    if (!can_stand_in(hub, list, score)) {
        return GuestScoreResult::not_a_score;
    }
    if (!is_valid_name(name)) {
        return GuestScoreResult::invalid_name;
    }
    // Keeps a score posted under a free choice of name from passing as that of an account's owner.
    if (find_account(hub.store, name)) {
        return GuestScoreResult::name_has_account;
    }
    add_entry(hub, list, name, score);
    // The callback of the result will want to show the list.
    send_entries(hub, list, std::array{&poster});
    return GuestScoreResult::added;
}

} // namespace

void send_highscores(Hub& hub, Player& player) {
    for (const HighscoreList& list : hub.settings.highscore_lists) {
        send(player.peer, ToClient::highscore_list, {U32{list.id}, String{list.title}});
        send_entries(hub, list.id, std::array{&player});
    }
}

void send_changed_highscores(Hub& hub) {
    // Takes the whole set and leaves it empty, so a list is sent again only after another change.
    for (const std::uint32_t list : std::exchange(hub.highscores.changed, {})) {
        send_entries(hub, list, hub.players);
    }
}

void receive_highscore(Hub& hub, Player& player, wire::Message& in) {
    const std::uint32_t list = in.u32();
    const double score = in.f64();
    const std::uint8_t mode = in.u8();
    // Checked before anything is deleted, so an unusable score cannot cost the player earlier
    // entries.
    if (in.failed() || !can_stand_in(hub, list, score)) {
        return;
    }
    // Removes all of the player's entries in this list, even better ones; any other mode leaves
    // them beside the new score.
    if (mode == replace_mode) {
        hub.store.write("DELETE FROM highscores WHERE list = ? AND name = ?",
                        {std::int64_t{list}, player.name});
    }
    add_entry(hub, list, player.name, score);
}

void receive_guest_highscore(Hub& hub, Player& player, wire::Message& in) {
    const std::uint32_t list = in.u32();
    const std::string_view name = wire::XServer_readstring(in);
    const double score = in.f64();
    if (!in.failed()) {
        // A successful post sends the poster the fresh list before the result below. The list
        // stays marked as changed, so the poster also gets it with everyone else.
        const GuestScoreResult result = add_guest_entry(hub, player, list, name, score);
        send(player.peer, ToClient::highscore_guest_result, {U8{result}});
    }
}

} // namespace tolvane::service
