#include "core/wire/send_caches.h"

#include <bit>

namespace tolvane::wire {
namespace {

constexpr std::uint8_t seam = 0;
constexpr std::uint8_t unbound = 0;

} // namespace

IndexRing::IndexRing() {
    // An index that is its own neighbour leaves nothing behind when it is first moved.
    for (int index = first_cache_index; index <= UINT8_MAX; ++index) {
        newer[index] = older[index] = static_cast<std::uint8_t>(index);
        touch(static_cast<std::uint8_t>(index));
    }
}

void IndexRing::touch(std::uint8_t index) {
    newer[older[index]] = newer[index];
    older[newer[index]] = older[index];

    const std::uint8_t newest = older[seam];
    newer[newest] = index;
    older[index] = newest;
    newer[index] = seam;
    older[seam] = index;
}

std::uint8_t IndexRing::recycle() {
    const std::uint8_t oldest = newer[seam];
    touch(oldest);
    return oldest;
}

std::optional<Binding> NameSendCache::bind(std::string_view name, SendType type) {
    if (name.size() > longest_cached_name) {
        return std::nullopt;
    }
    key.assign(name).push_back(static_cast<char>(type));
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
    if (!keys[index].empty()) {
        indexes.at(keys[index]) = unbound;
    }
    keys[index] = key;
    return Binding{index, true};
}

Binding PlayerSendCache::bind(PlayerId player) {
    if (const std::size_t slot = slot_for(player); slot_indexes[slot] != unbound) {
        ring.touch(slot_indexes[slot]);
        return {slot_indexes[slot], false};
    }
    const std::uint8_t index = ring.recycle();
    // An index that was ever bound stays bound, in the slot that it names.
    if (slot_indexes[slot_of[index]] == index) {
        remove(slot_of[index]);
    }
    put(slot_for(player), player, index);
    return {index, true};
}

std::size_t PlayerSendCache::home(PlayerId player) const {
    // Ids are mostly consecutive: multiplying spreads them over the table.
    constexpr std::uint64_t spread = 0x9e3779b97f4a7c15;
    static_assert(std::has_single_bit(slot_count));
    constexpr int kept_bits = std::countr_zero(slot_count);
    return static_cast<std::size_t>((static_cast<std::uint64_t>(player) * spread) >>
                                    (64 - kept_bits));
}

std::size_t PlayerSendCache::slot_for(PlayerId player) const {
    std::size_t slot = home(player);
    while (slot_indexes[slot] != unbound && slot_players[slot] != player) {
        slot = (slot + 1) % slot_count;
    }
    return slot;
}

void PlayerSendCache::put(std::size_t slot, PlayerId player, std::uint8_t index) {
    slot_players[slot] = player;
    slot_indexes[slot] = index;
    slot_of[index] = static_cast<std::uint16_t>(slot);
}

void PlayerSendCache::remove(std::size_t slot) {
    const auto distance = [](std::size_t from, std::size_t to) {
        return (to + slot_count - from) % slot_count;
    };
    for (std::size_t next = (slot + 1) % slot_count; slot_indexes[next] != unbound;
         next = (next + 1) % slot_count) {
        // One whose search began at the hole or before it may move into it.
        if (distance(home(slot_players[next]), next) >= distance(slot, next)) {
            put(slot, slot_players[next], slot_indexes[next]);
            slot = next;
        }
    }
    slot_indexes[slot] = unbound;
}

} // namespace tolvane::wire
