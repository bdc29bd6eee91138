#include "game/items.h"

#include "game/art.h"
#include "game/ids.h"

#include <algorithm>
#include <array>

namespace tolvane {
namespace {

using enum ItemNumber;

constexpr Yield itself{.returns = true};
constexpr Yield spawn_doors_yield{
    .gems = 25,
    .conversion = access_door,
    .conversion_line =
        "You broke Spawn doors and it turned into Access doors, you got 1 Access doors!"};
constexpr Yield spikes_yield{.gems = 25,
                             .conversion = pusher,
                             .conversion_line =
                                 "You broke Spikes and it turned into Pusher, you got 1 Pusher!"};
constexpr Yield column_yield{.gems = 25,
                             .conversion = sofa,
                             .conversion_line =
                                 "You broke Column and it turned into Sofa, you got 1 piece Sofa!"};

// clang-format off
constexpr std::array<Item, 18> catalogue{{
    {fist, "Selected Fist, tier 1", spr_fist},
    {wrench, "Selected Wrench, tier 1", spr_wrench},
    {dirt, "Selected Dirt block, tier 1",
        spr_block_1, "block_1", obj_block_1, "a dirt block", {.gems = 5}},
    {lock, "Selected Lock, tier 1",
        spr_block_2, "block_2", obj_block_2, "a lock", itself},
    {stone, "Selected Stone block, tier 1",
        spr_block_3, "block_3", obj_block_3, "a stone block", {.gems = 10}},
    {wood, "Selected Wood block, tier 1",
        spr_block_4, "block_4", obj_block_4, "a wood block", {.gems = 10}},
    {spawn_doors, "Selected Spawn doors, tier 1",
        spr_block_5, "block_5", obj_block_5, "spawn doors", spawn_doors_yield},
    {sign, "Selected Sign, tier 2",
        spr_block_6, "block_6", obj_block_6, "a sign", {.gems = 100}},
    {spikes, "Selected Spikes, tier 2",
        spr_block_7, "block_7", obj_block_7, "spikes", spikes_yield},
    {access_door, "Selected Access Door, tier 2",
        spr_block_8_c, "block_8", obj_block_8_c, "access door", itself},
    {night_background, "Selected Night Background",
        spr_block_9, "block_9", obj_block_9, "night background", itself},
    {gold, "Selected Gold block, tier 3",
        spr_block_q, "block_q", obj_block_q, "gold block", itself},
    {sand, "Selected Sand block, tier 1",
        spr_block_w, "block_w", obj_block_w, "sand block", {.gems = 10}},
    {sun_background, "Selected Sun background",
        spr_block_e, "block_e", obj_block_e, "sun background", itself},
    {column, "Selected Column, tier 3",
        spr_block_r, "block_r", obj_block_r, "", column_yield},
    {sofa, "Selected Sofa, tier 3", spr_block_t, "block_t", obj_block_t},
    {pusher, "Selected Pusher, tier 3", spr_block_y, "block_y", obj_block_y},
    {ice, "Selected Ice block, tier 3", spr_block_u, "block_u", obj_block_u},
}};
// clang-format on

template <class Test>
const Item* find_block(Test matches) {
    const auto found = std::find_if(catalogue.begin(), catalogue.end(), [&](const Item& item) {
        return !item.is_tool() && matches(item);
    });
    return found == catalogue.end() ? nullptr : &*found;
}

} // namespace

std::span<const Item> item_catalogue() {
    return catalogue;
}

const Item& item_of(ItemNumber number) {
    return catalogue.at(static_cast<std::size_t>(number) - 1);
}

const Item* item_in_slot(int page, int slot) {
    if (page < 1 || page > inventory_pages || slot < 1 || slot > inventory_slots) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>((page - 1) * inventory_slots + slot - 1);
    return index < catalogue.size() ? &catalogue[index] : nullptr;
}

const Item* item_by_code(char code) {
    return find_block([code](const Item& item) { return item.code() == code; });
}

const Item* item_by_object(ObjectId object) {
    if (object == obj_block_8_o) {
        return &item_of(access_door);
    }
    return find_block([object](const Item& item) { return item.object == object; });
}

const Item* item_by_key(std::string_view key) {
    return find_block([key](const Item& item) { return item.key == key; });
}

} // namespace tolvane
