#include "service/guesses.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tolvane::service {
namespace {

using namespace std::chrono_literals;
using Microseconds = std::chrono::microseconds;

/// The pause after each of the latest wrong guesses: a few typing mistakes cost nothing. With the
/// last step, a steady stream of guesses is answered about once a second.
constexpr std::array<Microseconds, 7> pauses = {0ms, 0ms, 0ms, 250ms, 500ms, 750ms, 1000ms};
/// More than this is no longer slowed down further, and so is not remembered: a long attack
/// costs its address or account no more time once it has stopped than a short one.
constexpr double most_held = pauses.size();
/// A wrong guess from one address or at one account is forgiven after this much time.
constexpr auto forgiven_after = 30s;
/// Guesses from everywhere slow everyone down only while they come faster than this, so a
/// bystander's mistake is answered at once as soon as an attack has stopped.
constexpr auto forgiven_overall_after = 200ms;
/// How long an address with a wrong guess is served after those without.
constexpr auto remembered_for = 60s;
/// Addresses and accounts that no longer count are dropped once there are this many.
constexpr std::size_t most_remembered = 10'000;

double held_now(const Suspicion& suspicion, Microseconds now, Microseconds forgiven) {
    const double passed = std::chrono::duration<double>(now - suspicion.counted) / forgiven;
    return std::max(0.0, suspicion.wrong - passed);
}

void count(Suspicion& suspicion, Microseconds now, Microseconds forgiven) {
    suspicion.wrong = std::min(held_now(suspicion, now, forgiven) + 1, most_held);
    suspicion.counted = now;
    suspicion.last_wrong = now;
}

Microseconds pause_after(const Suspicion& suspicion) {
    const auto step = static_cast<std::size_t>(suspicion.wrong);
    return step == 0 ? 0ms : pauses[std::min(step, pauses.size()) - 1];
}

/// Once it is, its count is down to 0 and it is no longer among those served last.
bool is_spent(const Suspicion& suspicion, Microseconds now) {
    static_assert(forgiven_after * pauses.size() > remembered_for);
    return now - suspicion.last_wrong > forgiven_after * pauses.size();
}

Suspicion& suspicion_of(std::map<std::string, Suspicion, std::less<>>& all, const std::string& key,
                        Microseconds now) {
    if (all.size() >= most_remembered && !all.contains(key)) {
        std::erase_if(all, [now](const auto& entry) { return is_spent(entry.second, now); });
    }
    return all[key];
}

const Suspicion* find(const std::map<std::string, Suspicion, std::less<>>& all,
                      const std::string& key) {
    const auto found = all.find(key);
    return found == all.end() ? nullptr : &found->second;
}

int recent(const Suspicion* suspicion, Microseconds now) {
    if (!suspicion || now - suspicion->last_wrong > remembered_for) {
        return 0;
    }
    return std::max(1, static_cast<int>(std::ceil(held_now(*suspicion, now, forgiven_after))));
}

} // namespace

Microseconds count_wrong_guess(Guesses& guesses, const std::string& address,
                               const std::string& account, Microseconds now) {
    count(suspicion_of(guesses.by_address, address, now), now, forgiven_after);
    count(suspicion_of(guesses.by_account, account, now), now, forgiven_after);
    count(guesses.overall, now, forgiven_overall_after);
    return now + pause_after(guesses.overall);
}

Microseconds wrong_answer_time(const Guesses& guesses, const std::string& address,
                               const std::string& account, Microseconds earliest) {
    Microseconds answer = earliest;
    for (const Suspicion* suspicion :
         {find(guesses.by_address, address), find(guesses.by_account, account)}) {
        if (suspicion) {
            answer = std::max(answer, suspicion->last_answer + pause_after(*suspicion));
        }
    }
    return answer;
}

void note_wrong_answer(Guesses& guesses, const std::string& address, const std::string& account,
                       Microseconds now) {
    for (auto [all, key] :
         {std::pair{&guesses.by_address, &address}, std::pair{&guesses.by_account, &account}}) {
        if (const auto found = all->find(*key); found != all->end()) {
            found->second.last_answer = now;
        }
    }
}

int recent_wrong_guesses(const Guesses& guesses, const std::string& address, Microseconds now) {
    return recent(find(guesses.by_address, address), now);
}

int recent_wrong_guesses_at(const Guesses& guesses, const std::string& account, Microseconds now) {
    return recent(find(guesses.by_account, account), now);
}

} // namespace tolvane::service
