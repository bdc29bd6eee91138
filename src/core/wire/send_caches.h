// The sending end of the caches that shorten a variable's name, or a player's id, to one byte.
#pragma once

#include "core/wire/ids.h"
#include "core/wire/values.h"

#include <array>
#include <unordered_map>

namespace tolvane::wire {

/// Which names a variable record is about. Each scope has a name cache of its own.
enum class Scope : std::uint8_t { player, global, player_ini, game_ini, sync, instance };
inline constexpr std::size_t scope_count = 6;

/// Indexes 0 and 1 are never bound: they mark a record that carries its name.
inline constexpr std::uint8_t inline_text = 0;
inline constexpr std::uint8_t inline_number = 1;
inline constexpr std::uint8_t first_cache_index = 2;

/// The longest name whose definition still fits a one-byte length prefix.
inline constexpr std::size_t longest_cached_name = 122;

/// The indexes 2 to 255 in order of their last use.
class IndexRing {
public:
    IndexRing();

    /// Makes `index` the most recently used, in constant time.
    void touch(std::uint8_t index);
    /// The least recently used index, which becomes the most recently used.
    std::uint8_t recycle();

private:
    /// An index's neighbours, side by side, since a move reads and writes both.
    struct Neighbours {
        std::uint8_t newer = 0;
        std::uint8_t older = 0;
    };

    /// A doubly linked ring; entry 0 stands between its newest and its oldest.
    std::array<Neighbours, 256> ring{};
};

struct Binding {
    std::uint8_t index;
    bool is_new; ///< The other end must get a definition before it sees the index.
};

/// Binds a name together with the form of its value.
class NameSendCache {
public:
    /// Nothing for a name that must travel inline: one sent for the first time, or a long one.
    std::optional<Binding> bind(std::string_view name, SendType type);

private:
    /// Every key sent so far, with its index, or 0 while it has none.
    std::unordered_map<std::string, std::uint8_t> indexes;
    std::array<std::string, 256> keys; ///< By index.
    IndexRing ring;
    std::string key; ///< Scratch, so that a known name allocates nothing.
};

/// Binds player ids. A service binds every player online for each of its clients, and a login
/// binds one for each of them, so this finds an id in a small table of its own, which never
/// allocates and which a miss reads little of.
class PlayerSendCache {
public:
    /// An id is bound at its first use.
    Binding bind(PlayerId player);

private:
    /// Twice the indexes, so that a search through the open table stays short.
    static constexpr std::size_t slot_count = 512;

    std::size_t home(PlayerId player) const;
    /// Where the player's index is, or the free slot that it would take.
    std::size_t slot_for(PlayerId player) const;
    /// Empties the slot, and moves up those that searched past it, so that no search stops short.
    void remove(std::size_t slot);

    std::array<std::uint8_t, slot_count> slots{}; ///< Indexes; `unbound` in a free slot.
    std::array<PlayerId, 256> players{};          ///< By index, once it is bound.
    /// How many indexes are bound: the ring hands out those that never were before any other.
    std::size_t bound = 0;
    IndexRing ring;
};

} // namespace tolvane::wire
