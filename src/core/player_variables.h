// The variables that other players share. Every player sends much the same few names, and simple
// mode reads a dozen of them for each player every frame, so a name is looked up once for all the
// players, and each player keeps its values in a short array by the name's number.
#pragma once

#include "core/name_map.h"
#include "engine/value.h"

#include <array>
#include <cstdint>
#include <string>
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

    /// The number of `name`, or -1 if it has none. (A plain number: an optional one would be
    /// passed through memory, at a cost to every lookup.)
    int find(std::string_view name) const;

    /// The number of `name`, given one if it has none and there is room for it; else -1.
    int find_or_add(std::string_view name);

private:
    /// The names by number, and where each lies in `slots` by its hash: a table that stays at
    /// most half full, searched from the hash onwards.
    std::vector<std::string> spelled;
    static constexpr std::size_t slot_count = 2 * most_numbered;
    std::array<std::int16_t, slot_count> slots;

    static std::size_t home(std::string_view name);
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
    /// By the name's number, missing where there is none. Those that a game's draw event reads by
    /// name every frame lie in the record itself: the name and the game's first few. The rest,
    /// the known ones among them (read from `known_numbers`), lie apart in `numbered`, so that the
    /// records of many players stay close together.
    static constexpr std::size_t name_number = static_cast<std::size_t>(KnownVariable::name);
    static_assert(name_number + 1 == known_variable_names.size());
    static constexpr std::size_t first_count = 4;
    std::array<Value, first_count> first_numbered;
    std::vector<Value> numbered;
    NameMap<Value> unnumbered;

    const Value* slot(std::size_t number) const;
    /// Where in `numbered` a number that is not among the first lies.
    static constexpr std::size_t later_place(std::size_t number) {
        return number < name_number ? number : number - first_count;
    }
};

} // namespace tolvane
