/*
 * Tracks how much memory unfinished frames hold, for each peer and as a sum in the hub, and ends
 * connections that hold too much or stall. The two figures change together in `recount`, which
 * keeps the sum true.
 */
#include "service/intake.h"

#include "service/hub.h"

#include <algorithm>

namespace tolvane::service {
namespace {

using namespace std::chrono_literals;

constexpr auto longest_stall = 10s;
/// An inbox that a large frame has grown beyond this gives the memory back once it is read.
constexpr std::size_t largest_kept_inbox = 64 << 10;

void empty_inbox(Peer& peer) {
    peer.inbox.receive_buffer = {};
    peer.inbox.parsed = 0;
}

void recount(Hub& hub, Peer& peer, std::size_t held) {
    // The difference may wrap below zero, and the addition wraps it back: with a sum of 500, a
    // peer going from 300 to 100 leaves 300.
    hub.unfinished_bytes += held - peer.unfinished;
    peer.unfinished = held;
}

/// The largest holders first, since each of them frees the most for the others.
void make_room(Hub& hub) {
    std::vector<Peer*> holders;
    for (auto& [connection, peer] : hub.peers) {
        if (peer.unfinished > 0) {
            holders.push_back(&peer);
        }
    }
    std::sort(holders.begin(), holders.end(),
              [](const Peer* a, const Peer* b) { return a->unfinished > b->unfinished; });
    // With a limit of 100 and holders of 60, 50 and 30, ending the first leaves 80, and the others
    // stay.
    for (Peer* holder : holders) {
        if (hub.unfinished_bytes <= hub.settings.limits.unfinished_frames) {
            return;
        }
        end_connection(*holder, "it held too much of unfinished messages");
        forget_unfinished(hub, *holder);
    }
}

} // namespace

void count_unfinished(Hub& hub, Peer& peer) {
    const bool waiting = !wire::unparsed(peer.inbox).empty();
    if (!waiting && peer.inbox.receive_buffer.capacity() > largest_kept_inbox) {
        empty_inbox(peer);
    }
    // Counts the buffer's capacity, not the bytes received, since that is the memory it takes.
    recount(hub, peer, waiting ? peer.inbox.receive_buffer.capacity() : 0);
    if (hub.unfinished_bytes > hub.settings.limits.unfinished_frames) {
        make_room(hub);
    }
}

void watch_unfinished(Peer& peer, std::chrono::microseconds now) {
    // Restarts the clock, so a client gets the full time again once its wait is over.
    if (is_kept_waiting(peer) || peer.unfinished == 0) {
        peer.last_received = now;
    } else if (now - peer.last_received > longest_stall) {
        end_connection(peer, "it left a message unfinished");
    }
}

void forget_unfinished(Hub& hub, Peer& peer) {
    recount(hub, peer, 0);
    empty_inbox(peer);
}

} // namespace tolvane::service
