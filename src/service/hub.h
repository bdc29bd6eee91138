// The service without its sockets: connections open, bytes come in, time passes, bytes go out.
// All of it runs on one thread, which gives every client the same order of events.
#pragma once

#include "service/blocks.h"
#include "service/errand_turns.h"
#include "service/error.h"
#include "service/guesses.h"
#include "service/highscores.h"
#include "service/peer.h"
#include "service/sessions.h"
#include "service/settings.h"
#include "service/store.h"

#include <set>
#include <string>
#include <unordered_set>

namespace tolvane::service {

/// Above the ids that stand for groups of players, and for the service itself in a chat line.
inline constexpr PlayerId first_player_id = 100'000;

/// When the store fails, the constructor and the functions below throw `ServiceError`. The hub is
/// then fit only to be destroyed, and no client has heard of anything that was not stored.
struct Hub {
    Hub(Settings chosen, HubHost& any_host);

    const Settings settings;
    HubHost& host;
    Store store;

    SendQueues queues;
    /// For the session and highscore lists, which go to everyone whole whenever anyone changes
    /// them.
    Allowance list_allowance;

    std::map<ConnectionId, Peer> peers;
    /// Those that wait for an errand, an answer, their allowance or the rest of a frame: each
    /// update looks at them, and at a share of the others.
    std::set<ConnectionId> waiting;
    std::uint64_t connections_opened = 0;
    std::size_t unfinished_bytes = 0; ///< Of all peers; see `count_unfinished`.
    Guesses guesses;
    ErrandTurns errands;
    std::chrono::microseconds last_watch{}; ///< Of the connections' deadlines and pings.
    ConnectionId next_watched{};            ///< The first to watch at the next turn.
    /// Everyone logged in, the earliest first, and so in the order of their ids.
    std::vector<Player*> players;
    /// The names of those logged in, in lower case, so that a login need not look at everyone.
    std::unordered_set<std::string> names_online;
    /// What tells a newcomer of each player in `players`, in that order.
    PlayerFrames introductions;
    PlayerId next_player_id = first_player_id;

    ValueTable game_ini;
    /// The game INI as a login sends it, built at the first login after a change, and shared by
    /// the queues of all who are sent it.
    std::shared_ptr<const Frames> game_ini_frames;
    ValueTable globals;
    Sessions sessions;
    Highscores highscores;
    Blocks blocks;
};

/// A client at `address` has connected.
ConnectionId hub_open(Hub& hub, std::unique_ptr<Link> link, std::string address);

/// Obeys the messages that `bytes` complete. What they cause leaves with the next update. Does
/// nothing for a connection that is closed.
void hub_receive(Hub& hub, ConnectionId connection, wire::ByteSpan bytes);

/// Whether the client has overdrawn its allowance. Read no more from it until an update ends that.
bool hub_holds_back(const Hub& hub, ConnectionId connection);

/// The service is about to stop, so what clients have sent cannot wait for their allowance.
void hub_hurry(Hub& hub);

/// The client has gone. Does nothing for a connection that is closed already.
void hub_close(Hub& hub, ConnectionId connection);

/// Does what is due, commits the store, and only then writes to the links. Call it soon after any
/// of the above or an errand, and a few times a second besides.
void hub_update(Hub& hub);

/// Has `work` done off the hub's thread, and then goes on with `then` if the client is still there.
/// Among those that wait for a thread, it goes after those whose address, and then whose
/// `account`, have fewer recent wrong guesses.
void start_errand(Hub& hub, Peer& peer, std::string_view account, std::function<void()> work,
                  std::function<void()> then);

} // namespace tolvane::service
