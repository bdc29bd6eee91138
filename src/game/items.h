// The item catalogue: two tools and sixteen kinds of block. Each row says all that an item is:
// its place in the inventory, its stored key and row code, the objects that stand for it in a
// world, its picture, what breaking it gives, whether it may be held out, its store offer and
// what it does to an avatar. The rest of the game reads these rows and names no block kind.
#pragma once

#include "engine/resources.h"
#include "game/art.h"
#include "game/ids.h"

#include <algorithm>
#include <array>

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

/// One break in this many turns a block into its `Yield::conversion`.
inline constexpr int conversion_odds = 5;

/// What breaking a block gives the breaker.
struct Yield {
    double gems = 0;      ///< A real number up to this.
    bool returns = false; ///< The block itself comes back.
    ItemNumber conversion = ItemNumber::none;
    std::string_view conversion_line;
};

/// Whether avatars stand on a block and cannot pass it (a wall), or pass through it.
enum class Body { solid, passable };

/// What a block does in the world beyond standing there; `world/blocks.cpp` gives each its step.
enum class BlockStep {
    none,
    grass,  ///< Grows grass while no wall stands on it.
    sign,   ///< Shows its text to an avatar that touches it.
    spikes, ///< Kills an avatar that touches it; hangs while a wall stands on it.
    door,   ///< Open while the player has access to the world, closed otherwise.
    column, ///< Joins with columns above and below.
    sofa,   ///< Joins with sofas left and right.
    count,
};

/// One object that stands for a placed block. Its sprite, 32 x 32, is numbered by `block_sprite`
/// and named like the object with "spr" for "obj".
struct BlockForm {
    ObjectId object = ObjectId::none;
    std::string_view name;
    int frames = 1;
    Body body = Body::solid;
};

/// What a block does to the local avatar that stands on it or comes within `reach` of it.
enum class Effect {
    none,
    jump,  ///< The avatar jumps, with ordinary gravity.
    slide, ///< The avatar is pushed on in the direction it faces.
};

struct AvatarEffect {
    Effect effect = Effect::none;
    Point reach{}; ///< The avatar's shape moved by this touches the block.
};

/// A store tile that sells the item.
struct Offer {
    ObjectId tile = ObjectId::none; ///< None for what the store does not sell.
    std::string_view name;          ///< Of the tile's object.
    std::string_view title;
    int price = 0;
    int per = 0; ///< How many the price buys.
    std::string_view about;
};

struct Item {
    ItemNumber number;
    std::string_view hud_text;
    SpriteId tool_sprite = SpriteId::none; ///< A block's sprite is its object's.
    /// A block's character in a stored row; its count in the profile is kept under "block_" and
    /// this character.
    char world_code = 0;
    /// Of its count in the profile. Empty for a tool, which is always owned.
    std::string_view key;
    BlockForm block;  ///< The access door's is the closed one.
    BlockForm opened; ///< The access door's open form; no other block has one. Never sent.
    BlockStep step = BlockStep::none;
    /// Empty for what cannot be held out: the tools, and the blocks of the third page.
    std::string_view held_phrase;
    Yield yield;
    Offer offer;
    AvatarEffect on_avatar;

    constexpr bool is_tool() const { return key.empty(); }
    constexpr bool is_holdable() const { return !held_phrase.empty(); }
    constexpr bool is_sold() const { return offer.tile != ObjectId::none; }
    constexpr char code() const { return world_code; }
    /// Drawn in the inventory, and over a player who holds it out.
    constexpr SpriteId sprite() const;
};

namespace catalogue_rows {

using enum ItemNumber;
using enum Body;

inline constexpr Yield itself{.returns = true};
inline constexpr Yield spawn_doors_yield{
    .gems = 25,
    .conversion = access_door,
    .conversion_line =
        "You broke Spawn doors and it turned into Access doors, you got 1 Access doors!"};
inline constexpr Yield spikes_yield{
    .gems = 25,
    .conversion = pusher,
    .conversion_line = "You broke Spikes and it turned into Pusher, you got 1 Pusher!"};
inline constexpr Yield column_yield{
    .gems = 25,
    .conversion = sofa,
    .conversion_line = "You broke Column and it turned into Sofa, you got 1 piece Sofa!"};

// clang-format off
inline constexpr auto rows = std::to_array<Item>({
    {.number = fist, .hud_text = "Selected Fist, tier 1", .tool_sprite = spr_fist},
    {.number = wrench, .hud_text = "Selected Wrench, tier 1", .tool_sprite = spr_wrench},
    {.number = dirt, .hud_text = "Selected Dirt block, tier 1", .world_code = '1', .key = "block_1",
     .block = {obj_block_1, "obj_block_1", 2}, .step = BlockStep::grass,
     .held_phrase = "a dirt block", .yield = {.gems = 5},
     .offer = {obj_store_dirt_block, "obj_store_dirt_block",
               "Dirt blocks", 1, 50, "Tier 1, farmable."}},
    {.number = lock, .hud_text = "Selected Lock, tier 1", .world_code = '2', .key = "block_2",
     .block = {obj_block_2, "obj_block_2"},
     .held_phrase = "a lock", .yield = itself,
     .offer = {obj_store_lock, "obj_store_lock", "Lock", 5000, 1, "Tier 1, returns."}},
    {.number = stone, .hud_text = "Selected Stone block, tier 1", .world_code = '3',
     .key = "block_3", .block = {obj_block_3, "obj_block_3"},
     .held_phrase = "a stone block", .yield = {.gems = 10},
     .offer = {obj_store_granite_block, "obj_store_granite_block",
               "Granite blocks", 1, 5, "Tier 1, farmable."}},
    {.number = wood, .hud_text = "Selected Wood block, tier 1", .world_code = '4',
     .key = "block_4", .block = {obj_block_4, "obj_block_4"},
     .held_phrase = "a wood block", .yield = {.gems = 10},
     .offer = {obj_store_wood_block, "obj_store_wood_block",
               "Wood blocks", 5, 3, "Tier 1, farmable."}},
    {.number = spawn_doors, .hud_text = "Selected Spawn doors, tier 1", .world_code = '5',
     .key = "block_5", .block = {obj_block_5, "obj_block_5", 1, passable},
     .held_phrase = "spawn doors", .yield = spawn_doors_yield,
     .offer = {obj_store_doors, "obj_store_doors", "Spawn doors", 50, 1, "Tier 1."}},
    {.number = sign, .hud_text = "Selected Sign, tier 2", .world_code = '6', .key = "block_6",
     .block = {obj_block_6, "obj_block_6", 1, passable}, .step = BlockStep::sign,
     .held_phrase = "a sign", .yield = {.gems = 100},
     .offer = {obj_store_signs, "obj_store_signs", "Signs", 1000, 1, "Tier 2."}},
    {.number = spikes, .hud_text = "Selected Spikes, tier 2", .world_code = '7', .key = "block_7",
     .block = {obj_block_7, "obj_block_7", 2, passable}, .step = BlockStep::spikes,
     .held_phrase = "spikes", .yield = spikes_yield,
     .offer = {obj_store_spikes, "obj_store_spikes", "Spikes", 5, 1, "Tier 2."}},
    {.number = access_door, .hud_text = "Selected Access Door, tier 2", .world_code = '8',
     .key = "block_8", .block = {obj_block_8_c, "obj_block_8_c"},
     .opened = {obj_block_8_o, "obj_block_8_o", 1, passable}, .step = BlockStep::door,
     .held_phrase = "access door", .yield = itself},
    {.number = night_background, .hud_text = "Selected Night Background", .world_code = '9',
     .key = "block_9", .block = {obj_block_9, "obj_block_9"},
     .held_phrase = "night background", .yield = itself},
    {.number = gold, .hud_text = "Selected Gold block, tier 3", .world_code = 'q',
     .key = "block_q", .block = {obj_block_q, "obj_block_q"},
     .held_phrase = "gold block", .yield = itself,
     .offer = {obj_store_gold_block, "obj_store_gold_block", "Gold block", 100, 1, "Tier 2."}},
    {.number = sand, .hud_text = "Selected Sand block, tier 1", .world_code = 'w',
     .key = "block_w", .block = {obj_block_w, "obj_block_w"},
     .held_phrase = "sand block", .yield = {.gems = 10},
     .offer = {obj_store_sand_block, "obj_store_sand_block", "Sand block", 1, 1, "Tier 2."}},
    {.number = sun_background, .hud_text = "Selected Sun background", .world_code = 'e',
     .key = "block_e", .block = {obj_block_e, "obj_block_e"},
     .held_phrase = "sun background", .yield = itself},
    {.number = column, .hud_text = "Selected Column, tier 3", .world_code = 'r',
     .key = "block_r", .block = {obj_block_r, "obj_block_r", 4, passable},
     .step = BlockStep::column, .yield = column_yield,
     .offer = {obj_store_column, "obj_store_column", "Column", 500, 1, "Tier 3."}},
    {.number = sofa, .hud_text = "Selected Sofa, tier 3", .world_code = 't', .key = "block_t",
     .block = {obj_block_t, "obj_block_t", 4, passable}, .step = BlockStep::sofa},
    {.number = pusher, .hud_text = "Selected Pusher, tier 3", .world_code = 'y', .key = "block_y",
     .block = {obj_block_y, "obj_block_y"},
     .on_avatar = {Effect::jump, {16, 48}}},
    {.number = ice, .hud_text = "Selected Ice block, tier 3", .world_code = 'u', .key = "block_u",
     .block = {obj_block_u, "obj_block_u"},
     .offer = {obj_store_ice, "obj_store_ice", "Ice block", 20, 1, "Tier 3."},
     .on_avatar = {Effect::slide, {16, 33}}},
});
// clang-format on

} // namespace catalogue_rows

/// Every item, in the order of their numbers.
inline constexpr std::span<const Item> item_table{catalogue_rows::rows};

/// The sprite of a block's form, numbered in the order of the catalogue's forms: 0-16, then from
/// `more_block_sprites`.
constexpr SpriteId block_sprite(ObjectId object) {
    int index = 0;
    for (const Item& item : item_table) {
        for (const BlockForm* form : {&item.block, &item.opened}) {
            if (form->object == object && object != ObjectId::none) {
                const int first_gap = number_of(spr_bedrock);
                return SpriteId{
                    index < first_gap ? index : number_of(more_block_sprites) + index - first_gap};
            }
            index += form->object != ObjectId::none;
        }
    }
    return SpriteId::none;
}

constexpr SpriteId Item::sprite() const {
    return is_tool() ? tool_sprite : block_sprite(block.object);
}

inline constexpr int inventory_pages =
    static_cast<int>(item_table.size() + inventory_slots - 1) / inventory_slots;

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
