// The variables that other players share. Every player sends much the same few names, and simple
// mode reads a dozen of them for each player every frame, so a name is looked up once for all the
// players, and each player keeps its values in a short array by the name's number.
#pragma once

#include "core/name_map.h"
#include "engine/value.h"

#include <array>
#include <optional>
#include <vector>

namespace tolvane {

/// The variables that simple mode copies onto a player's instance, with numbers of their own.
enum class KnownVariable : int {
    room,
    sprite_index,
    image_index,
    image_speed,
    image_xscale,
    image_yscale,
    image_alpha,
    image_angle,
    image_blend,
    name,
};

inline constexpr std::array<std::string_view, 10> known_variable_names{
    "room",         "sprite_index", "image_index", "image_speed", "image_xscale",
    "image_yscale", "image_alpha",  "image_angle", "image_blend", "name"};
static_assert(known_variable_names.size() == static_cast<std::size_t>(KnownVariable::name) + 1);

/// The names of the variables that other players have sent in this run, each with its number. The
/// known ones come first.
class VariableNames {
public:
    /// So many names are numbered; those that come later are kept by name with each player, so a
    /// peer that makes up names costs no more than it did.
    static constexpr int most_numbered = 256;

    VariableNames();

    /// The number of `name`, if it has one.
    std::optional<int> find(std::string_view name) const;

    /// The number of `name`, given one if it has none and there is room for it.
    std::optional<int> find_or_add(std::string_view name);

private:
    NameMap<int> numbers;
};

/// One player's variables.
class PlayerVariables {
public:
    /// The value with that name, or null.
    const Value* find(const VariableNames& names, std::string_view name) const;

    /// Adds or replaces a value.
    void store(VariableNames& names, std::string_view name, Value value);

    /// A known variable; missing if the player has not sent it.
    const Value& known(KnownVariable variable) const;

    /// A known variable as a number: 0 unless it is one.
    double known_number(KnownVariable variable) const {
        return known_numbers[static_cast<std::size_t>(variable)];
    }

private:
    /// The numbers of the known variables, kept beside the record rather than with the values,
    /// since simple mode reads them for every player every frame.
    std::array<double, known_variable_names.size()> known_numbers{};
    /// By the name's number, missing where there is none: the first ones in the record itself, for
    /// a game sends a few names only.
    std::array<Value, 16> first_numbered;
    static_assert(known_variable_names.size() <= 16);
    std::vector<Value> numbered;
    NameMap<Value> unnumbered;

    const Value* slot(std::size_t number) const;
};

} // namespace tolvane
