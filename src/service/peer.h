// One connection, and the player who is logged in on it.
#pragma once

#include "core/wire/inbox.h"
#include "core/wire/motion.h"
#include "service/hub_host.h"
#include "service/value_table.h"

#include <optional>

namespace tolvane::service {

struct Hub;
struct Peer;
struct Session;

using AccountId = std::int64_t;

/// Lives from a login to its logout.
struct Player {
    Peer& peer;
    PlayerId id; ///< Never used twice in a run.
    std::string name;
    std::optional<AccountId> account; ///< None for a guest.
    bool moderator = false;

    Session* session = nullptr; ///< Null only on the way from one session into the next.
    int sync_window = 0;        ///< Its sync ids are those from 1000 times this on.
    ValueTable variables;
    ValueTable ini;
};

struct Ping {
    std::chrono::microseconds sent{};
    std::chrono::microseconds round_trip{};
    bool unanswered = false;
};

struct Peer {
    std::unique_ptr<Link> link;
    std::string address;
    std::chrono::microseconds opened{};
    bool accepted = false; ///< Its connection request was right.
    /// Why the next update will close the connection. Once set, nothing more is read or sent.
    const char* ending = nullptr;
    Ping ping;

    /// While there is one, the messages behind the one that started it wait.
    std::shared_ptr<Errand> errand;
    std::function<void()> after_errand;

    wire::Writer message; ///< The payload being built.
    wire::Writer unsent;  ///< Whole frames, held back until the store has committed.
    std::size_t send_queue_limit = 0;
    wire::PlayerSendCache player_references;

    std::optional<Player> player;

    // A client keeps these over a logout, and does not send them again.
    std::optional<wire::FullMovement> movement;
    bool team_only_chat = false;
    bool holds_game_ini = false;

    wire::Inbox inbox{wire::Direction::to_service};
};

/// Has the next update close the connection. Safe in the middle of a loop over players.
inline void end_connection(Peer& peer, const char* reason) {
    if (!peer.ending) {
        peer.ending = reason;
    }
}

} // namespace tolvane::service
