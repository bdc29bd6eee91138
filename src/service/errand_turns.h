// Which errand runs next. Errands wait here, on the hub's thread, and the host is handed only as
// many as it has threads free: each time one frees, the errand whose address and then account have
// the fewest wrong guesses as of now goes first, so guesses that are found wrong meanwhile put the
// rest of their kind behind a bystander's login.
#pragma once

#include "service/guesses.h"
#include "service/hub_host.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tolvane::service {

struct ErrandTurns {
    struct Waiting {
        std::weak_ptr<Errand> errand;
        std::string address;
        std::string account; ///< In lower case.
        std::uint64_t queued;
    };
    /// Of one address while it has errands waiting, so that its errands take turns with those of
    /// others that stand as well as it does.
    struct Turn {
        int waiting = 0;
        std::uint64_t last_handed = 0; ///< 0 until one of these is handed out.
    };

    std::vector<Waiting> waiting;
    /// Those handed to the host. One whose owner has gone and that no thread holds has expired.
    std::vector<std::weak_ptr<Errand>> handed;
    std::map<std::string, Turn> turns;
    std::uint64_t counted = 0;
};

/// Keeps the errand until `hand_out_errands` gives it a thread. `account` is the one it is for.
void queue_errand(ErrandTurns& turns, std::weak_ptr<Errand> errand, std::string address,
                  std::string account);

/// Hands the host the best placed of the errands that wait, as long as it has threads free, and
/// drops those that have expired.
void hand_out_errands(ErrandTurns& turns, const Guesses& guesses, HubHost& host);

} // namespace tolvane::service
