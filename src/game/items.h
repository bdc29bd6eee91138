// The item catalogue: two tools and sixteen kinds of block.
#pragma once

#include "engine/resources.h"

namespace tolvane {

/// In the order of the inventory, seven to a page.
enum class ItemNumber {
    none,
    fist,
    wrench,
    dirt,
    lock,
    stone,
    wood,
    spawn_doors,
    sign,
    spikes,
    access_door,
    night_background,
    gold,
    sand,
    sun_background,
    column,
    sofa,
    pusher,
    ice,
};

inline constexpr int inventory_slots = 7;
inline constexpr int inventory_pages = 3;

/// One break in this many turns a block into its `Yield::conversion`.
inline constexpr int conversion_odds = 5;

/// What breaking a block gives the breaker.
struct Yield {
    double gems = 0;      ///< A real number up to this.
    bool returns = false; ///< The block itself comes back.
    ItemNumber conversion = ItemNumber::none;
    std::string_view conversion_line;
};

struct Item {
    ItemNumber number;
    std::string_view hud_text;
    SpriteId sprite;
    /// Of its count in the profile. Empty for a tool, which is always owned.
    std::string_view key;
    ObjectId object = ObjectId::none; ///< The access door's is the closed one.
    std::string_view held_phrase;     ///< Empty for what cannot be held out.
    Yield yield;

    bool is_tool() const { return key.empty(); }
    bool is_holdable() const { return !held_phrase.empty(); }
    /// A block's character in a stored row.
    char code() const { return key.back(); }
};

/// Every item, in the order of their numbers.
std::span<const Item> item_catalogue();

/// The item with that number, which must not be none.
const Item& item_of(ItemNumber number);

/// The item in that place of the inventory, both counted from 1; null for an empty slot.
const Item* item_in_slot(int page, int slot);

/// The block that a character of a stored row stands for, or null.
const Item* item_by_code(char code);

/// The item of a block object, or null. Both forms of the access door give the same item.
const Item* item_by_object(ObjectId object);

/// The block whose count is kept under `key`, or null.
const Item* item_by_key(std::string_view key);

} // namespace tolvane
