// Records that are found by key and listed in their order of arrival.
#pragma once

#include "core/name_map.h"
#include "engine/prefetch.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

namespace tolvane {

/// Finds a record and its place in a list by an integer key, as a rule with one probe: the entries
/// lie in one flat table, which stays at most half full.
template <class Key, class Record>
class FlatIndex {
public:
    struct Entry {
        Key key{};
        Record* record = nullptr; ///< Null where the entry is free.
        /// Where the record was in the list when the entry was last used: records are only ever
        /// removed before it, so it is never before the record's place.
        std::size_t place = 0;
    };

    Entry* find(Key key) {
        if (entries.empty()) {
            return nullptr;
        }
        for (std::size_t at = home(key);; at = (at + 1) & mask()) {
            Entry& entry = entries[at];
            if (!entry.record || entry.key == key) {
                return entry.record ? &entry : nullptr;
            }
        }
    }

    /// `record` must not be null, and `key` not yet taken.
    void add(Key key, Record* record, std::size_t place) {
        if (2 * (used + 1) > entries.size()) {
            grow();
        }
        put({key, record, place});
        ++used;
    }

    void remove(Key key) {
        Entry* found = find(key);
        if (!found) {
            return;
        }
        --used;
        auto hole = static_cast<std::size_t>(found - entries.data());
        // Moves back into the hole each later entry of the run whose home allows it, so that no
        // search stops short.
        for (std::size_t next = (hole + 1) & mask(); entries[next].record;
             next = (next + 1) & mask()) {
            const std::size_t wanted = home(entries[next].key);
            if (((next - wanted) & mask()) >= ((next - hole) & mask())) {
                entries[hole] = entries[next];
                hole = next;
            }
        }
        entries[hole] = {};
    }

    void clear() {
        entries.clear();
        used = 0;
    }

private:
    std::vector<Entry> entries; ///< A power of two of them, or none.
    std::size_t used = 0;

    std::size_t mask() const { return entries.size() - 1; }

    std::size_t home(Key key) const {
        const auto mixed = static_cast<std::uint64_t>(key) * 0x9e3779b97f4a7c15u;
        return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(entries.size())));
    }

    void put(Entry entry) {
        std::size_t at = home(entry.key);
        while (entries[at].record) {
            at = (at + 1) & mask();
        }
        entries[at] = entry;
    }

    void grow() {
        const std::size_t size = std::max<std::size_t>(16, 2 * entries.size());
        for (const Entry& entry : std::exchange(entries, std::vector<Entry>(size))) {
            if (entry.record) {
                put(entry);
            }
        }
    }
};

/// A record keeps its address until it is removed. Records lie side by side in blocks, in their
/// order of arrival while none is removed, so that walking the list walks memory.
template <class Key, class Record>
class Roster {
public:
    static constexpr bool by_name = std::is_same_v<Key, std::string>;
    using KeyView = std::conditional_t<by_name, std::string_view, Key>;

    Roster() = default;
    Roster(Roster&& other) noexcept { take(other); }
    /// Counts on from the greater generation, so that nothing held from either is taken as valid.
    Roster& operator=(Roster&& other) noexcept {
        if (this != &other) {
            clear();
            const std::uint64_t counted = std::max(changes, other.changes);
            take(other);
            changes = counted + 1;
        }
        return *this;
    }
    ~Roster() { clear(); }

    /// The record with that key, or null. A walk that asks for the records in the order of the
    /// list finds each beside the last one, without searching; the place of the last one found is
    /// all that this changes.
    Record* find(KeyView key) const {
        if constexpr (by_name) {
            Record* const* found = find_named(index, key);
            return found ? *found : nullptr;
        } else {
            if (last_found < keys.size() && keys[last_found] == key) {
                return list[last_found];
            }
            const std::size_t next = last_found + 1 < keys.size() ? last_found + 1 : 0;
            if (next < keys.size() && keys[next] == key) {
                last_found = next;
                if (next + prefetch_distance < list.size()) {
                    prefetch(list[next + prefetch_distance]);
                }
                return list[next];
            }
            auto* entry = index.find(key);
            if (!entry) {
                return nullptr;
            }
            entry->place = std::min(entry->place, list.size() - 1);
            while (list[entry->place] != entry->record) {
                --entry->place;
            }
            last_found = entry->place;
            return entry->record;
        }
    }

    /// The record at that place of the list, or null. Any place may be asked for.
    Record* at(std::int64_t place) const {
        return place >= 0 && place < count() ? list[static_cast<std::size_t>(place)] : nullptr;
    }

    /// Lists `record` last. A key that is taken keeps its record, which gives null.
    Record* add(KeyView key, Record record) {
        if (find(key)) {
            return nullptr;
        }
        Record* added = std::construct_at(take_room(), std::move(record));
        list.push_back(added);
        ++changes;
        if constexpr (by_name) {
            index.emplace(Key(key), added);
        } else {
            keys.push_back(key);
            index.add(key, added, list.size() - 1);
        }
        return added;
    }

    /// False when there is no such record.
    bool remove(Key key) {
        Record* doomed = find(key);
        if (!doomed) {
            return false;
        }
        ++changes;
        // Where `find` found it, for a number; `find` looks a name up in `index` alone.
        const auto place = by_name ? std::ranges::find(list, doomed) - list.begin()
                                   : static_cast<std::ptrdiff_t>(last_found);
        list.erase(list.begin() + place);
        if constexpr (by_name) {
            index.erase(key);
        } else {
            keys.erase(keys.begin() + place);
            index.remove(key);
        }
        std::destroy_at(doomed);
        spare.push_back(doomed);
        return true;
    }

    void clear() {
        for (Record* record : list) {
            std::destroy_at(record);
        }
        list.clear();
        if constexpr (!by_name) {
            keys.clear();
        }
        index.clear();
        spare.clear();
        blocks.clear();
        filled = block_size;
        ++changes;
    }

    /// Counts the records added and removed, so that a record found by key may be held on to for
    /// as long as this stays the same.
    std::uint64_t generation() const { return changes; }
    int count() const { return static_cast<int>(list.size()); }
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

private:
    static constexpr std::size_t block_size = 64;
    struct alignas(Record) Room {
        std::byte bytes[sizeof(Record)];
    };

    std::uint64_t changes = 0;
    std::vector<Record*> list;
    /// The key of each record of the list, at its place, so that `find` compares keys without
    /// reading the records. (Names are found by `index` alone.)
    std::conditional_t<by_name, std::tuple<>, std::vector<Key>> keys;
    mutable std::conditional_t<by_name, NameMap<Record*>, FlatIndex<Key, Record>> index;
    mutable std::size_t last_found = 0;
    std::vector<std::unique_ptr<Room[]>> blocks;
    std::size_t filled = block_size; ///< Of the last block.
    std::vector<Record*> spare;      ///< Room of removed records.

    void take(Roster& other) {
        changes = other.changes;
        list = std::exchange(other.list, {});
        keys = std::exchange(other.keys, {});
        index = std::exchange(other.index, {});
        last_found = std::exchange(other.last_found, 0);
        blocks = std::exchange(other.blocks, {});
        filled = std::exchange(other.filled, block_size);
        spare = std::exchange(other.spare, {});
    }

    Record* take_room() {
        if (!spare.empty()) {
            Record* room = spare.back();
            spare.pop_back();
            return room;
        }
        if (filled == block_size) {
            blocks.push_back(std::make_unique_for_overwrite<Room[]>(block_size));
            filled = 0;
        }
        return reinterpret_cast<Record*>(&blocks.back()[filled++]);
    }
};

} // namespace tolvane
