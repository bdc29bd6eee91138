// What one client has passed on to others lately: chat lines, P2P messages and instance syncs, each
// held to its `RelayBound`. Receivers keep, draw or create what they are sent, so without these one
// sender could slow every game of its session down for as long as it stays.
#pragma once

#include "service/throttle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tolvane::service {

struct Hub;
struct Peer;

enum class Relayed : std::uint8_t { chat, p2p, sync };

/// What a client has used of the bound of one kind.
struct Flow {
    // Made at the first use, from the bound of that time.
    std::optional<Throttle> messages;
    std::optional<Throttle> bytes;
    /// The sender has heard that it goes too fast, and has not paused since for the throttles to
    /// fill.
    bool told = false;
};

struct Outflow {
    std::array<Flow, 3> flows; ///< By `Relayed`.
};

/// Whether a message of that kind and of `size` bytes may be passed on now; if so, it is counted.
/// If not, the sender hears why: each time for one that is too long, and once a flood for one that
/// comes too early. The others hear nothing of it.
bool may_pass_on(Hub& hub, Peer& sender, Relayed kind, std::size_t size);

} // namespace tolvane::service
