#include "core/player_variables.h"

namespace tolvane {
VariableNames::VariableNames() {
    for (const std::string_view name : known_variable_names) {
        find_or_add(name);
    }
}

std::optional<int> VariableNames::find(std::string_view name) const {
    const int* number = find_named(numbers, name);
    return number ? std::optional(*number) : std::nullopt;
}

std::optional<int> VariableNames::find_or_add(std::string_view name) {
    if (const std::optional<int> number = find(name)) {
        return number;
    }
    if (std::ssize(numbers) == most_numbered) {
        return std::nullopt;
    }
    const int number = static_cast<int>(numbers.size());
    numbers.emplace(name, number);
    return number;
}

const Value* PlayerVariables::find(const VariableNames& names, std::string_view name) const {
    if (const std::optional<int> number = names.find(name)) {
        const Value* value = slot(static_cast<std::size_t>(*number));
        return value && !value->is_missing() ? value : nullptr;
    }
    return find_named(unnumbered, name);
}

void PlayerVariables::store(VariableNames& names, std::string_view name, Value value) {
    const std::optional<int> number = names.find_or_add(name);
    if (!number) {
        tolvane::find_or_add(unnumbered, name) = std::move(value);
        return;
    }
    const auto slot = static_cast<std::size_t>(*number);
    if (slot < known_numbers.size()) {
        known_numbers[slot] = value.real();
    }
    if (slot < first_numbered.size()) {
        first_numbered[slot] = std::move(value);
        return;
    }
    const std::size_t later = slot - first_numbered.size();
    if (later >= numbered.size()) {
        numbered.resize(later + 1);
    }
    numbered[later] = std::move(value);
}

const Value& PlayerVariables::known(KnownVariable variable) const {
    return first_numbered[static_cast<std::size_t>(variable)];
}

const Value* PlayerVariables::slot(std::size_t number) const {
    if (number < first_numbered.size()) {
        return &first_numbered[number];
    }
    const std::size_t later = number - first_numbered.size();
    return later < numbered.size() ? &numbered[later] : nullptr;
}

} // namespace tolvane
