#include "service/guesses.h"

#include <algorithm>
#include <array>

namespace tolvane::service {
namespace {

using namespace std::chrono_literals;
using Microseconds = std::chrono::microseconds;

/// The pause after each of the latest wrong guesses: a few typing mistakes cost nothing. With the
/// last step, a steady stream of guesses is answered about once a second.
constexpr std::array<Microseconds, 7> pauses = {0ms, 0ms, 0ms, 250ms, 500ms, 750ms, 1000ms};
/// A wrong guess is forgiven after this much time.
constexpr auto forgiven_after = 30s;
/// Addresses and accounts that no longer count are dropped once there are this many.
constexpr std::size_t most_remembered = 10'000;

void forgive(Suspicion& suspicion, Microseconds now) {
    const double passed = std::chrono::duration<double>(now - suspicion.counted) / forgiven_after;
    suspicion.wrong = std::max(0.0, suspicion.wrong - passed);
    suspicion.counted = now;
}

Microseconds pause_after(const Suspicion& suspicion) {
    const auto step = static_cast<std::size_t>(suspicion.wrong);
    return pauses[std::min(step, pauses.size()) - 1];
}

Suspicion& suspicion_of(std::map<std::string, Suspicion, std::less<>>& all, const std::string& key,
                        Microseconds now) {
    if (all.size() >= most_remembered && !all.contains(key)) {
        for (auto entry = all.begin(); entry != all.end();) {
            forgive(entry->second, now);
            const bool spent = entry->second.wrong == 0 && entry->second.next_answer <= now;
            entry = spent ? all.erase(entry) : std::next(entry);
        }
    }
    return all[key];
}

} // namespace

Microseconds answer_wrong_guess(Guesses& guesses, const std::string& address,
                                const std::string& account, Microseconds now) {
    const std::array<Suspicion*, 3> held = {&suspicion_of(guesses.by_address, address, now),
                                            &suspicion_of(guesses.by_account, account, now),
                                            &guesses.overall};
    Microseconds answer = now;
    for (Suspicion* suspicion : held) {
        forgive(*suspicion, now);
        suspicion->wrong += 1;
        answer = std::max(answer, suspicion->next_answer);
    }
    for (Suspicion* suspicion : held) {
        suspicion->next_answer = answer + pause_after(*suspicion);
    }
    return answer;
}

} // namespace tolvane::service
