/*
 * Numbers each variable name once for all players and finds a player's value by that number.
 * VariableNames is a hash table whose slots hold indexes into the list of names; PlayerVariables
 * leads such an index to one of two arrays, or uses a map by name once the numbers have run out.
 * Numbers are not taken back, so a name that was refused one stays in the map.
 */
#include "core/player_variables.h"

namespace tolvane {
VariableNames::VariableNames() {
    // A negative slot is an empty one, and find stops there, so this must come before the first
    // name is added.
    slots.fill(-1);
    // Added in the order of KnownVariable, so that room gets 0 and name gets 9; known() relies on
    // it.
    for (const std::string_view name : known_variable_names) {
        find_or_add(name);
    }
}

std::size_t VariableNames::home(std::string_view name) {
    // Names are short, so a byte at a time costs less than a hash made for long texts.
    std::uint32_t hash = 2166136261u;
    for (const char letter : name) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and
        // would change the hash.
        hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619u;
    }
    return hash % slot_count;
}

int VariableNames::find(std::string_view name) const {
    // The search wraps from 511 to 0 and is sure to end, since at most 256 of the 512 slots are
    // filled.
    for (std::size_t at = home(name);; at = (at + 1) % slot_count) {
        const int number = slots[at];
        if (number < 0 || spelled[static_cast<std::size_t>(number)] == name) {
            return number;
        }
    }
}

int VariableNames::find_or_add(std::string_view name) {
    if (const int number = find(name); number >= 0) {
        return number;
    }
    if (std::ssize(spelled) == most_numbered) {
        return -1;
    }
    const auto number = static_cast<std::int16_t>(spelled.size());
    spelled.emplace_back(name);
    std::size_t at = home(name);
    while (slots[at] >= 0) {
        at = (at + 1) % slot_count;
    }
    slots[at] = number;
    return number;
}

const Value* PlayerVariables::find(const VariableNames& names, std::string_view name) const {
    if (const int number = names.find(name); number >= 0) {
        const Value* value = slot(static_cast<std::size_t>(number));
        // Growing `numbered` leaves missing values in the gaps, and those count as not sent.
        return value && !value->is_missing() ? value : nullptr;
    }
    return find_named(unnumbered, name);
}

void PlayerVariables::store(VariableNames& names, std::string_view name, Value value) {
    const int number = names.find_or_add(name);
    if (number < 0) {
        tolvane::find_or_add(unnumbered, name) = std::move(value);
        return;
    }
    const auto slot = static_cast<std::size_t>(number);
    // The number has to be copied before the value is moved away below.
    if (slot < known_numbers.size()) {
        known_numbers[slot] = value.real();
    }
    // The subtraction is unsigned: a slot below 9 wraps to a huge number, so one comparison admits
    // just 9 to 12.
    if (slot - name_number < first_count) {
        first_numbered[slot - name_number] = std::move(value);
        return;
    }
    // Slots 0 to 8 keep their place and 13 becomes 9, which closes the gap left by the four in the
    // record.
    const std::size_t later = later_place(slot);
    if (later >= numbered.size()) {
        numbered.resize(later + 1);
    }
    numbered[later] = std::move(value);
}

const Value& PlayerVariables::known(KnownVariable variable) const {
    static const Value missing;
    const Value* value = slot(static_cast<std::size_t>(variable));
    return value ? *value : missing;
}

const Value* PlayerVariables::slot(std::size_t number) const {
    if (number - name_number < first_count) {
        return &first_numbered[number - name_number];
    }
    const std::size_t later = later_place(number);
    return later < numbered.size() ? &numbered[later] : nullptr;
}

} // namespace tolvane
