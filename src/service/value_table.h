// Named values that know how much room they take, so that no client can fill the service's memory.
#pragma once

#include "engine/value.h"

#include <map>

namespace tolvane::service {

/// What an entry counts towards a size limit: the bytes of its name and its text, and 8 more.
std::size_t entry_size(std::string_view name, const Value& value);

class ValueTable {
public:
    /// The value of `name`; null when there is none.
    const Value* find(std::string_view name) const;

    /// Sets the value, unless that makes the table grow to more than `limit`.
    bool set(std::string_view name, const Value& value, std::size_t limit = SIZE_MAX);

    void erase(std::string_view name);

    /// The sum of the entries' sizes.
    std::size_t size() const { return total; }

    auto begin() const { return values.begin(); }
    /// The first entry whose name does not come before `name`.
    auto lower_bound(std::string_view name) const { return values.lower_bound(name); }
    auto end() const { return values.end(); }

private:
    std::map<std::string, Value, std::less<>> values;
    std::size_t total = 0;
};

} // namespace tolvane::service
