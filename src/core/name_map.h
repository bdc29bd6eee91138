// A hash map by name that is searched with a `std::string_view`, without making a string of it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace tolvane {

struct NameHash : std::hash<std::string_view> {
    using is_transparent = void;
};

template <class Item>
using NameMap = std::unordered_map<std::string, Item, NameHash, std::equal_to<>>;

/// The item with that name, or null.
template <class Map>
auto* find_named(Map& map, std::string_view name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}

/// The item with that name, made if there is none. Only a new name allocates.
template <class Item>
Item& find_or_add(NameMap<Item>& map, std::string_view name) {
    Item* found = find_named(map, name);
    return found ? *found : map[std::string(name)];
}

} // namespace tolvane
