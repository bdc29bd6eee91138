#include "core/wire/send_caches.h"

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
    if (const auto entry = indexes.find(player); entry != indexes.end()) {
        ring.touch(entry->second);
        return {entry->second, false};
    }
    const std::uint8_t index = ring.recycle();
    if (players[index]) {
        indexes.erase(*players[index]);
    }
    players[index] = player;
    indexes.emplace(player, index);
    return {index, true};
}

} // namespace tolvane::wire
