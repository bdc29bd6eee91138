#include "service/blocks.h"

#include "service/hub.h"
#include "service/send.h"

#include <algorithm>
#include <utility>

namespace tolvane::service {
namespace {

using wire::ToClient;

constexpr std::int32_t no_data = -1;
constexpr std::int32_t no_range = -1;
constexpr std::size_t most_locks = 65536;

std::optional<std::vector<std::uint8_t>> load_block(Hub& hub, BlockId id) {
    const Value stored =
        hub.store.single("SELECT bytes FROM blocks WHERE id = ?", {std::int64_t{id}});
    if (stored.is_missing()) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(stored.text().begin(), stored.text().end());
}

std::optional<PlayerId> holder_of(const Blocks& blocks, BlockId id) {
    const auto lock = blocks.locks.find(id);
    return lock == blocks.locks.end() ? std::nullopt : std::optional(lock->second);
}

/// Both the start and the end may lie beyond the block, which grows with zeros.
bool store_range(Hub& hub, BlockId id, std::size_t offset, wire::ByteSpan range) {
    std::vector<std::uint8_t> block = load_block(hub, id).value_or(std::vector<std::uint8_t>());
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
    if (offset == no_range && in.remaining() == 0) {
        return nullptr;
    }
    const std::int64_t length = in.s32();
    if (offset < 0 || length < 0 || std::cmp_greater(offset + length, hub.settings.limits.block)) {
        return "the range is negative or too large";
    }
    const wire::ByteSpan range = in.bytes(static_cast<std::size_t>(length));
    if (range.empty()) {
        return nullptr;
    }
    if (holder_of(hub.blocks, id).value_or(player.id) != player.id ||
        hub.blocks.refused_locks.contains({player.id, id})) {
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
    std::erase_if(hub.blocks.locks, [&](const auto& lock) { return lock.second == player.id; });
    std::erase_if(hub.blocks.refused_locks,
                  [&](const auto& lock) { return lock.first == player.id; });
}

void receive_block_open(Hub& hub, Player& player, wire::Message& in) {
    const BlockId id = in.s32();
    if (in.failed()) {
        return;
    }
    Blocks& blocks = hub.blocks;
    blocks.refused_locks.erase({player.id, id});
    if (wire::ToService{in.mid} == wire::ToService::bdb_open_locked) {
        if (blocks.locks.size() + blocks.refused_locks.size() >= most_locks) {
            return send_error(player.peer, "Too many Binary Data Blocks are locked.");
        }
        const bool granted = blocks.locks.try_emplace(id, player.id).first->second == player.id;
        if (!granted) {
            blocks.refused_locks.emplace(player.id, id);
        }
        send(player.peer, ToClient::bdb_lock, {id, as_byte(granted)});
    }
    if (const auto block = load_block(hub, id)) {
        send(player.peer, ToClient::bdb_contents,
             {id, static_cast<std::int32_t>(block->size()), wire::ByteSpan(*block)});
    } else {
        send(player.peer, ToClient::bdb_contents, {id, no_data});
    }
}

void receive_block_close(Hub& hub, Player& player, wire::Message& in) {
    const BlockId id = in.s32();
    if (const char* obstacle = write_back(hub, player, id, in)) {
        send_error(player.peer, "Binary Data Block " + std::to_string(id) +
                                    " was not written: " + obstacle + ".");
    }
    if (holder_of(hub.blocks, id) == player.id) {
        hub.blocks.locks.erase(id);
    }
}

} // namespace tolvane::service
