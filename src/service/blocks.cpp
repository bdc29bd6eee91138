/*
 * Serves the opening and closing of data blocks, which live in the store and are read and
 * rewritten whole. A lock is recorded twice: `Blocks::locked` says that somebody has it, and the
 * player's `block_locks` maps the id to true if granted, false if refused. Opening fills both
 * records, closing checks them before it writes and then gives the lock up. `stored_bytes` is
 * measured once from the store and then kept up to date by `store_range`.
 */
#include "service/blocks.h"

#include "service/hub.h"
#include "service/send.h"

#include <algorithm>
#include <utility>

namespace tolvane::service {
namespace {

using wire::ToClient;

// Sent in place of a length, so that a missing block differs from an empty one, whose length is 0.
constexpr std::int32_t no_data = -1;
constexpr std::int32_t no_range = -1;

std::optional<std::vector<std::uint8_t>> load_block(Hub& hub, BlockId id) {
    const Value stored =
        hub.store.single("SELECT bytes FROM blocks WHERE id = ?", {std::int64_t{id}});
    if (stored.is_missing()) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(stored.text().begin(), stored.text().end());
}

bool holds_lock(const Player& player, BlockId id) {
    const auto lock = player.block_locks.find(id);
    return lock != player.block_locks.end() && lock->second;
}

// A refused entry keeps barring its player even after the holder lets go, since the block may have
// changed meanwhile. If A holds block 7 and B is refused, B cannot write 7 after A closes it until
// B has opened it again.
bool may_write(const Blocks& blocks, const Player& player, BlockId id) {
    return holds_lock(player, id) ||
           (!blocks.locked.contains(id) && !player.block_locks.contains(id));
}

/// Both the start and the end may lie beyond the block, which grows with zeros.
bool store_range(Hub& hub, BlockId id, std::size_t offset, wire::ByteSpan range) {
    std::vector<std::uint8_t> block = load_block(hub, id).value_or(std::vector<std::uint8_t>());
    // With 10 bytes stored, 4 bytes at offset 12 give a growth of 16 - 10 = 6; bytes 10 and 11
    // become zeros. A write inside the block has growth 0 and passes even when the room is used
    // up.
    const std::size_t growth = std::max(block.size(), offset + range.size()) - block.size();
    if (growth > 0 && hub.blocks.stored_bytes + growth > hub.settings.limits.all_blocks) {
        return false;
    }
    hub.blocks.stored_bytes += growth;
    block.resize(block.size() + growth);
    std::copy(range.begin(), range.end(), block.data() + offset);
    hub.store.write("REPLACE INTO blocks VALUES (?, ?)", {std::int64_t{id}, wire::ByteSpan(block)});
    return true;
}

/// Reads the rest of a close and stores it. Returns why it could not; null when all is well.
const char* write_back(Hub& hub, const Player& player, BlockId id, wire::Reader& in) {
    const std::int64_t offset = in.s32();
    // An offset of -1 with nothing after it closes without writing. If more bytes follow, it is
    // refused below as negative.
    if (offset == no_range && in.remaining() == 0) {
        return nullptr;
    }
    const std::int64_t length = in.s32();
    // The sum is taken in 64 bits, where two 32-bit values cannot overflow.
    if (offset < 0 || length < 0 || std::cmp_greater(offset + length, hub.settings.limits.block)) {
        return "the range is negative or too large";
    }
    const wire::ByteSpan range = in.bytes(static_cast<std::size_t>(length));
    // Comes before the lock check, so an empty range is no error even for a player who may not
    // write.
    if (range.empty()) {
        return nullptr;
    }
    if (!may_write(hub.blocks, player, id)) {
        return "another player had locked it";
    }
    return store_range(hub, id, static_cast<std::size_t>(offset), range) ? nullptr
                                                                         : "there is no more room";
}

} // namespace

void measure_blocks(Hub& hub) {
    hub.blocks.stored_bytes = static_cast<std::size_t>(
        hub.store.single("SELECT sum(length(bytes)) FROM blocks").integer());
}

void release_block_locks(Hub& hub, const Player& player) {
    for (const auto& [id, held] : player.block_locks) {
        // A refused entry names a lock that belongs to another player, and erasing it would free
        // that one.
        if (held) {
            hub.blocks.locked.erase(id);
        }
    }
}

void receive_block_open(Hub& hub, Player& player, wire::Message& in) {
    const BlockId id = in.s32();
    if (in.failed()) {
        return;
    }
    // Forgets an earlier refusal, so this open starts afresh and the old entry does not count
    // towards the limit below. A lock already held survives, even a plain open.
    if (!holds_lock(player, id)) {
        player.block_locks.erase(id);
    }
    if (wire::ToService{in.mid} == wire::ToService::bdb_open_locked) {
        if (!holds_lock(player, id) &&
            player.block_locks.size() >= hub.settings.limits.block_locks) {
            return send_error(player.peer, "Too many Binary Data Blocks are locked.");
        }
        // The player's own lock is tested first, because `insert` reports false for an id already
        // in the set, whoever put it there.
        const bool granted = holds_lock(player, id) || hub.blocks.locked.insert(id).second;
        player.block_locks[id] = granted;
        send(player.peer, ToClient::bdb_lock, {S32{id}, U8{granted}});
    }
    if (const auto block = load_block(hub, id)) {
        send(player.peer, ToClient::bdb_contents,
             {S32{id}, S32{static_cast<std::int32_t>(block->size())}, Bytes{*block}});
    } else {
        send(player.peer, ToClient::bdb_contents, {S32{id}, S32{no_data}});
    }
}

void receive_block_close(Hub& hub, Player& player, wire::Message& in) {
    const BlockId id = in.s32();
    if (const char* obstacle = write_back(hub, player, id, in)) {
        send_error(player.peer, "Binary Data Block " + std::to_string(id) +
                                    " was not written: " + obstacle + ".");
    }
    // The lock goes even when the write was refused. A refused entry stays until the next open.
    if (holds_lock(player, id)) {
        hub.blocks.locked.erase(id);
        player.block_locks.erase(id);
    }
}

} // namespace tolvane::service
