/*
 * Names and player ids are tied to one-byte indexes, and when none is free the least recently used
 * one changes hands. `IndexRing` keeps the order of use; names are looked up in a hash map,
 * players in an open-addressed table. Each lookup, its reverse table and the ring must change
 * together, because the receiver only follows the bindings reported as new.
 */
#include "core/wire/send_caches.h"

#include <bit>

namespace tolvane::wire {
namespace {

constexpr std::uint8_t seam = 0;
constexpr std::uint8_t unbound = 0;
constexpr std::size_t index_count = UINT8_MAX + 1 - first_cache_index;

} // namespace

IndexRing::IndexRing() {
    // An index that is its own neighbour leaves nothing behind when it is first moved.
    for (int index = first_cache_index; index <= UINT8_MAX; ++index) {
        ring[index] = {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index)};
        // Touching in rising order leaves 2 as the oldest, so fresh indexes are handed out as 2,
        // 3, 4 and so on.
        touch(static_cast<std::uint8_t>(index));
    }
}

void IndexRing::touch(std::uint8_t index) {
    const Neighbours around = ring[index];
    ring[around.older].newer = around.newer;
    ring[around.newer].older = around.older;

    // Read only after the unlinking above: if `index` was already the newest, an earlier read
    // would link it to itself.
    const std::uint8_t newest = ring[seam].older;
    ring[newest].newer = index;
    ring[index] = {seam, newest};
    ring[seam].older = index;
}

std::uint8_t IndexRing::recycle() {
    const std::uint8_t oldest = ring[seam].newer;
    touch(oldest);
    return oldest;
}

std::optional<Binding> NameSendCache::bind(std::string_view name, SendType type) {
    if (name.size() > longest_cached_name) {
        return std::nullopt;
    }
    key.assign(name).push_back(static_cast<char>(type));
    // The first sending only records the key, and the second binds it. A key that later loses its
    // index stays in the map, so it is bound again at its next use.
    const auto [entry, is_first_send] = indexes.try_emplace(key, unbound);
    if (is_first_send) {
        return std::nullopt;
    }
    std::uint8_t& index = entry->second;
    if (index != unbound) {
        ring.touch(index);
        return Binding{index, false};
    }
    index = ring.recycle();
    // Empty means that the index was never bound, since a real key has at least its form byte.
    if (!keys[index].empty()) {
        indexes.at(keys[index]) = unbound;
    }
    keys[index] = key;
    return Binding{index, true};
}

Binding PlayerSendCache::bind(PlayerId player) {
    std::size_t slot = slot_for(player);
    if (const std::uint8_t index = slots[slot]; index != unbound) {
        ring.touch(index);
        return {index, false};
    }
    const std::uint8_t index = ring.recycle();
    // Below 254 bindings the recycled index has never held a player, so there is nothing to
    // remove. The 255th distinct player is the first to displace another.
    if (bound < index_count) {
        ++bound;
    } else {
        // This must run before `players[index]` is overwritten, because the search recognises the
        // old player through that entry.
        remove(slot_for(players[index]));
        // The removal may have moved the free slot that the search ends at.
        slot = slot_for(player);
    }
    slots[slot] = index;
    players[index] = player;
    return {index, true};
}

std::size_t PlayerSendCache::home(PlayerId player) const {
    // Ids are mostly consecutive: multiplying spreads them over the table.
    constexpr std::uint64_t spread = 0x9e3779b97f4a7c15;
    static_assert(std::has_single_bit(slot_count));
    constexpr int kept_bits = std::countr_zero(slot_count);
    // Keeps the top nine bits of the product, a slot from 0 to 511, since all bits of the id can
    // influence them.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(player) * spread) >>
                                    (64 - kept_bits));
}

std::size_t PlayerSendCache::slot_for(PlayerId player) const {
    std::size_t slot = home(player);
    // At most 254 of the 512 slots are taken, so the search always meets a free one.
    while (slots[slot] != unbound && players[slots[slot]] != player) {
        slot = (slot + 1) % slot_count;
    }
    return slot;
}

void PlayerSendCache::remove(std::size_t slot) {
    const auto distance = [](std::size_t from, std::size_t to) {
        // Adding the table size keeps the unsigned difference from wrapping: from 510 to 5 is 7
        // steps.
        return (to + slot_count - from) % slot_count;
    };
    for (std::size_t next = (slot + 1) % slot_count; slots[next] != unbound;
         next = (next + 1) % slot_count) {
        // One whose search began at the hole or before it may move into it.
        if (distance(home(players[slots[next]]), next) >= distance(slot, next)) {
            // With the hole at 10, an entry at 12 whose home is 10 moves in, but one whose home is
            // 11 stays, as a search for it never passes the hole.
            slots[slot] = slots[next];
            slot = next;
        }
    }
    slots[slot] = unbound;
}

} // namespace tolvane::wire
