// Binary Data Blocks: bytes stored under a number, which one player at a time may lock.
#pragma once

#include "service/peer.h"

#include <set>

namespace tolvane::service {

using BlockId = std::int32_t;

struct Blocks {
    std::map<BlockId, PlayerId> locks;
    /// Who was refused the lock of which block. Such a copy is for reading, even after the holder
    /// has let go: writing it back would undo what the holder wrote.
    std::set<std::pair<PlayerId, BlockId>> refused_locks;
    std::size_t stored_bytes = 0;
};

/// Finds out how much room the stored blocks take.
void measure_blocks(Hub& hub);

void release_block_locks(Hub& hub, const Player& player);

/// Always answers with the block, and before that with lock value 1 if the player holds its lock.
void receive_block_open(Hub& hub, Player& player, wire::Message& in);

/// Stores the range, if there is one and it is allowed, and gives up the player's lock.
void receive_block_close(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
