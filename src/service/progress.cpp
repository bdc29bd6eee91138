/*
 * Tells a player which achievements and statistics exist and how far the account has come, and
 * records what the client reports. Both directions use the same numbering, a definition's place in
 * the settings, while the store keeps rows by account and short name. Reordering the settings
 * therefore changes the ids on the wire but not whose progress a row is. Players without an
 * account get the definitions alone, and their reports are dropped.
 */
#include "service/progress.h"

#include "service/hub.h"
#include "service/send.h"

#include <cmath>

namespace tolvane::service {
namespace {

using wire::ToClient;

// Turns an id from the wire into a definition, or null. With three definitions, ids 1 to 3 give
// indices 0 to 2, while 0 and 4 give null.
const Definition* find_definition(const std::vector<Definition>& definitions, std::uint32_t id) {
    return id >= 1 && id <= definitions.size() ? &definitions[id - 1] : nullptr;
}

void send_achievements(Hub& hub, Player& player) {
    std::uint32_t id = 0;
    for (const Definition& achievement : hub.settings.achievements) {
        // The id is raised inside this call, so the message below carries the same number, after
        // its definition.
        send(player.peer, ToClient::achievement,
             {U32{++id}, String{achievement.text}, String{achievement.short_name}});
        if (player.account &&
            hub.store.exists("SELECT 1 FROM achievements WHERE account = ? AND name = ?",
                             {*player.account, achievement.short_name})) {
            send(player.peer, ToClient::achievement_reached, {U32{id}});
        }
    }
}

void send_statistics(Hub& hub, Player& player) {
    std::uint32_t id = 0;
    for (const Definition& statistic : hub.settings.statistics) {
        send(player.peer, ToClient::statistic,
             {U32{++id}, String{statistic.text}, String{statistic.short_name}});
        if (player.account) {
            const Value value =
                hub.store.single("SELECT value FROM statistics WHERE account = ? AND name = ?",
                                 {*player.account, statistic.short_name});
            send(player.peer, ToClient::statistic_value, {U32{id}, F64{value.real()}});
        }
    }
}

} // namespace

void send_progress(Hub& hub, Player& player) {
    send_achievements(hub, player);
    send_statistics(hub, player);
}

// For a name that it does not know, a client sends these two requests empty.

void receive_achievement(Hub& hub, Player& player, wire::Message& in) {
    if (in.remaining() == 0) {
        return;
    }
    const Definition* achievement = find_definition(hub.settings.achievements, in.u32());
    if (achievement && player.account) {
        hub.store.write("REPLACE INTO achievements VALUES (?, ?)",
                        {*player.account, achievement->short_name});
    }
}

void receive_statistic(Hub& hub, Player& player, wire::Message& in) {
    if (in.remaining() == 0) {
        return;
    }
    const Definition* statistic = find_definition(hub.settings.statistics, in.u32());
    const double value = in.f64();
    // The value counts as the new total, since nothing is added to the stored one. Infinities and
    // NaN are dropped without an answer.
    if (!in.failed() && statistic && player.account && std::isfinite(value)) {
        hub.store.write("REPLACE INTO statistics VALUES (?, ?, ?)",
                        {*player.account, statistic->short_name, value});
    }
}

} // namespace tolvane::service
