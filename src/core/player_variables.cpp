#include "core/player_variables.h"

namespace tolvane {
namespace {

const Value missing;

} // namespace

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
        const auto slot = static_cast<std::size_t>(*number);
        return slot < numbered.size() && !numbered[slot].is_missing() ? &numbered[slot] : nullptr;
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
    if (slot >= numbered.size()) {
        numbered.resize(slot + 1);
    }
    numbered[slot] = std::move(value);
}

const Value& PlayerVariables::known(KnownVariable variable) const {
    const auto slot = static_cast<std::size_t>(variable);
    return slot < numbered.size() ? numbered[slot] : missing;
}

} // namespace tolvane
