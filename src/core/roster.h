// Records that are found by key and listed in their order of arrival.
#pragma once

#include "core/name_map.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tolvane {

/// A record keeps its address until it is removed.
template <class Key, class Record>
class Roster {
public:
    static constexpr bool by_name = std::is_same_v<Key, std::string>;
    using KeyView = std::conditional_t<by_name, std::string_view, Key>;

    /// The record with that key, or null.
    Record* find(KeyView key) const {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : found->second;
    }

    /// The record at that place of the list, or null. Any place may be asked for.
    Record* at(std::int64_t place) const {
        return place >= 0 && place < count() ? list[static_cast<std::size_t>(place)].get()
                                             : nullptr;
    }

    /// Lists `record` last. A key that is taken keeps its record, which gives null.
    Record* add(KeyView key, Record record) {
        if (find(key)) {
            return nullptr;
        }
        list.push_back(std::make_unique<Record>(std::move(record)));
        ++changes;
        return index[Key(key)] = list.back().get();
    }

    /// False when there is no such record.
    bool remove(Key key) {
        const Record* doomed = find(key);
        index.erase(key);
        ++changes;
        return std::erase_if(list, [doomed](const auto& held) { return held.get() == doomed; }) > 0;
    }

    void clear() {
        list.clear();
        index.clear();
        ++changes;
    }

    /// Counts the records added and removed, so that a record found by key may be held on to for
    /// as long as this stays the same.
    std::uint64_t generation() const { return changes; }
    int count() const { return static_cast<int>(list.size()); }
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

private:
    std::uint64_t changes = 0;
    std::vector<std::unique_ptr<Record>> list;
    std::conditional_t<by_name, NameMap<Record*>, std::unordered_map<Key, Record*>> index;
};

} // namespace tolvane
