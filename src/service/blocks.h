// Binary Data Blocks: bytes stored under a number, which one player at a time may lock.
#pragma once

#include "service/peer.h"

#include <set>

namespace tolvane::service {

struct Blocks {
    std::set<BlockId> locked; ///< Each by the player who has it in its `block_locks`.
    std::size_t stored_bytes = 0;
};

/// Finds out how much room the stored blocks take.
void measure_blocks(Hub& hub);

void release_block_locks(Hub& hub, const Player& player);

/// Answers with the block. A locked open is first told its lock value: 1 held, 0 refused.
void receive_block_open(Hub& hub, Player& player, wire::Message& in);

/// Stores the range, if there is one and it is allowed, and gives up the player's lock.
void receive_block_close(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
