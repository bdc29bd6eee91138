/*
 * Checks the item table while compiling and answers lookups in it by number, inventory slot, row
 * code, object and key. The checks carry the lookups: the order of the rows lets a number serve as
 * an index, and distinct codes and objects leave a search at most one match. Results point into
 * the constant table, so they stay valid for the whole run. A search without a match gives null,
 * while `item_of` throws.
 */
#include "game/items.h"

#include <algorithm>
#include <stdexcept>

namespace tolvane {
namespace {

// `none` takes number 0, so the first row has number 1: the lock, number 4, sits at index 3.
constexpr bool numbered_in_order() {
    for (std::size_t index = 0; index < item_table.size(); ++index) {
        if (number_of(item_table[index].number) != static_cast<int>(index) + 1) {
            return false;
        }
    }
    return true;
}

/// A block's key is "block_" and its row code; a tool has neither, nor any object.
constexpr bool keyed_by_code(const Item& item) {
    if (item.is_tool()) {
        return item.world_code == 0 && item.block.object == ObjectId::none;
    }
    // Six characters and the code make seven, as in "block_q" with code 'q'.
    return item.key.size() == 7 && item.key.starts_with("block_") &&
           item.key.back() == item.world_code;
}

constexpr bool forms_are_blocks(const Item& item) {
    const auto fits = [](const BlockForm& form) {
        return form.object == ObjectId::none || is_block_object(form.object);
    };
    // Only a door has a second form, which it turns into.
    const bool opens = item.opened.object != ObjectId::none;
    // The equality works both ways: a door without an open form fails, and so does an open form on
    // anything else. A door needs its closed form too.
    return fits(item.block) && fits(item.opened) && opens == (item.step == BlockStep::door) &&
           (!opens || item.block.object != ObjectId::none);
}

constexpr bool blocks_fit() {
    return std::ranges::all_of(item_table, keyed_by_code) &&
           std::ranges::all_of(item_table, forms_are_blocks);
}

/// No two blocks share a code or an object, nor two offers a tile.
constexpr bool all_distinct() {
    for (std::size_t i = 0; i < item_table.size(); ++i) {
        for (std::size_t j = i + 1; j < item_table.size(); ++j) {
            const Item& a = item_table[i];
            const Item& b = item_table[j];
            const bool same_code = !a.is_tool() && a.world_code == b.world_code;
            // A form is compared only if it exists; otherwise two blocks without an open form
            // would clash on `none`.
            const bool same_object =
                a.block.object != ObjectId::none &&
                (a.block.object == b.block.object || a.block.object == b.opened.object ||
                 (a.opened.object != ObjectId::none &&
                  (a.opened.object == b.block.object || a.opened.object == b.opened.object)));
            const bool same_tile = a.is_sold() && a.offer.tile == b.offer.tile;
            if (same_code || same_object || same_tile) {
                return false;
            }
        }
    }
    return true;
}

constexpr bool offers_fit() {
    return std::ranges::all_of(item_table, [](const Item& item) {
        // A positive `per` means that a purchase adds at least one item.
        return !item.is_sold() || (store_objects.contains(item.offer.tile) && item.offer.per > 0);
    });
}

static_assert(numbered_in_order(), "The rows must follow the order of ItemNumber, from 1.");
static_assert(
    blocks_fit(),
    "A block's key is \"block_\" and its code, and its objects lie in a "
    "block range of ids.h; a tool has neither. A door, and only a door, has an open form.");
static_assert(all_distinct(), "Two rows share a row code, a block object or a store tile.");
static_assert(offers_fit(), "A store tile's object lies in the store's range of ids.h.");

// Sprite numbers travel to other players; those of the first blocks are fixed.
static_assert(block_sprite(obj_block_1) == SpriteId{0} &&
                  block_sprite(obj_block_8_o) == SpriteId{8} &&
                  block_sprite(obj_block_u) == SpriteId{16},
              "The blocks' sprites keep their numbers.");

template <class Test>
const Item* find_block(Test matches) {
    // Tools have code 0 and an empty key, so if they were not passed over, either of those would
    // find the fist.
    const auto found = std::ranges::find_if(
        item_table, [&](const Item& item) { return !item.is_tool() && matches(item); });
    return found == item_table.end() ? nullptr : &*found;
}

} // namespace

std::span<const Item> item_catalogue() {
    return item_table;
}

const Item& item_of(ItemNumber number) {
    // For `none` the subtraction wraps round to the largest value, so the one test below catches
    // it along with numbers past the end.
    const auto index = static_cast<std::size_t>(number) - 1;
    if (index >= item_table.size()) {
        throw std::out_of_range("no item of that number");
    }
    return item_table[index];
}

const Item* item_in_slot(int page, int slot) {
    if (page < 1 || page > inventory_pages || slot < 1 || slot > inventory_slots) {
        return nullptr;
    }
    // Page 3, slot 4 gives 2 * 7 + 4 - 1 = 17, the last row; slots 5 to 7 of that page are empty.
    const auto index = static_cast<std::size_t>((page - 1) * inventory_slots + slot - 1);
    return index < item_table.size() ? &item_table[index] : nullptr;
}

const Item* item_by_code(char code) {
    return find_block([code](const Item& item) { return item.world_code == code; });
}

const Item* item_by_object(ObjectId object) {
    // Blocks without an open form hold `none` there, so without this test `none` would find the
    // dirt block.
    if (object == ObjectId::none) {
        return nullptr;
    }
    return find_block([object](const Item& item) {
        return item.block.object == object || item.opened.object == object;
    });
}

const Item* item_by_key(std::string_view key) {
    return find_block([key](const Item& item) { return item.key == key; });
}

} // namespace tolvane
