/*
 * Holds errands back until the host has a thread free, then hands over the best placed one.
 * Queueing only records an errand under its address; handing out first drops what has finished or
 * expired, then ranks the rest afresh for each free thread. The count in an address's turn must
 * match its entries in the waiting list, because the turn is erased when that count reaches 0.
 */
#include "service/errand_turns.h"

#include <algorithm>
#include <tuple>

namespace tolvane::service {
namespace {

bool is_running(const std::weak_ptr<Errand>& handed) {
    const std::shared_ptr<Errand> errand = handed.lock();
    return errand && errand->state == Errand::State::waiting;
}

// Fills the gap with the last entry, so the list loses its order and `queued` has to carry it.
void forget(ErrandTurns& turns, std::vector<ErrandTurns::Waiting>::iterator which) {
    if (const auto turn = turns.turns.find(which->address); --turn->second.waiting == 0) {
        turns.turns.erase(turn);
    }
    std::swap(*which, turns.waiting.back());
    turns.waiting.pop_back();
}

void forget_expired(ErrandTurns& turns) {
    for (auto which = turns.waiting.begin(); which != turns.waiting.end();) {
        if (which->errand.expired()) {
            // `which` now holds the entry swapped in from the back, which has yet to be checked,
            // so it does not advance.
            forget(turns, which);
        } else {
            ++which;
        }
    }
}

/// Fewer recent wrong guesses from the address, then at the account; then the address whose turn
/// came the longest ago; then the errand that has waited longest.
auto place_of(const ErrandTurns& turns, const ErrandTurns::Waiting& waiting, const Guesses& guesses,
              std::chrono::microseconds now) {
    return std::tuple{recent_wrong_guesses(guesses, waiting.address, now),
                      recent_wrong_guesses_at(guesses, waiting.account, now),
                      turns.turns.at(waiting.address).last_handed, waiting.queued};
}

} // namespace

void queue_errand(ErrandTurns& turns, std::weak_ptr<Errand> errand, std::string address,
                  std::string account) {
    // Must come before the address is moved from below.
    ++turns.turns[address].waiting;
    turns.waiting.push_back(
        {std::move(errand), std::move(address), std::move(account), ++turns.counted});
}

void hand_out_errands(ErrandTurns& turns, const Guesses& guesses, HubHost& host) {
    std::erase_if(turns.handed, [](const auto& handed) { return !is_running(handed); });
    forget_expired(turns);
    // Even a host that reports 0 threads gets one errand at a time.
    const auto free = static_cast<std::size_t>(std::max(1, host.errands_at_once()));
    const std::chrono::microseconds now = host.uptime();
    while (!turns.waiting.empty() && turns.handed.size() < free) {
        const auto best = std::min_element(
            turns.waiting.begin(), turns.waiting.end(), [&](const auto& a, const auto& b) {
                return place_of(turns, a, guesses, now) < place_of(turns, b, guesses, now);
            });
        turns.turns.at(best->address).last_handed = ++turns.counted;
        turns.handed.push_back(best->errand);
        host.run_aside(best->errand, best->address,
                       recent_wrong_guesses(guesses, best->address, now));
        // Comes last, since it overwrites the entry that `best` points to.
        forget(turns, best);
    }
}

} // namespace tolvane::service
