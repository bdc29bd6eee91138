/*
 * Keeps the sum of the entry sizes in step with the map, so that a limit can be checked before a
 * value is stored.
 */
#include "service/value_table.h"

namespace tolvane::service {

std::size_t entry_size(std::string_view name, const Value& value) {
    return name.size() + value.text().size() + sizeof(double);
}

const Value* ValueTable::find(std::string_view name) const {
    const auto entry = values.find(name);
    return entry == values.end() ? nullptr : &entry->second;
}

bool ValueTable::set(std::string_view name, const Value& value, std::size_t limit) {
    const Value* old = find(name);
    const std::size_t after = total - (old ? entry_size(name, *old) : 0) + entry_size(name, value);
    // A change that does not grow the table passes even above the limit: with a total of 50 and a
    // limit of 40, reaching 45 is accepted and 52 refused.
    if (after > limit && after > total) {
        return false;
    }
    values.insert_or_assign(std::string(name), value);
    total = after;
    return true;
}

void ValueTable::erase(std::string_view name) {
    if (const auto entry = values.find(name); entry != values.end()) {
        total -= entry_size(name, entry->second);
        values.erase(entry);
    }
}

} // namespace tolvane::service
