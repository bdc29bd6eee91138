#include "game/economy/store.h"

#include "game/art.h"
#include "game/captions.h"
#include "game/game.h"
#include "game/profile.h"
#include "game/screens/controls.h"

namespace tolvane {
namespace {

struct Offer {
    ObjectId object;
    const char* name;
    ItemNumber item;
    const char* title;
    int price;
    int per; ///< How many the price buys.
    std::string_view about;
};

using enum ItemNumber;

// clang-format off
constexpr Offer offers[] = {
    {obj_store_dirt_block, "obj_store_dirt_block",
        dirt, "Dirt blocks", 1, 50, "Tier 1, farmable."},
    {obj_store_lock, "obj_store_lock", lock, "Lock", 5000, 1, "Tier 1, returns."},
    {obj_store_granite_block, "obj_store_granite_block",
        stone, "Granite blocks", 1, 5, "Tier 1, farmable."},
    {obj_store_wood_block, "obj_store_wood_block", wood, "Wood blocks", 5, 3, "Tier 1, farmable."},
    {obj_store_doors, "obj_store_doors", spawn_doors, "Spawn doors", 50, 1, "Tier 1."},
    {obj_store_signs, "obj_store_signs", sign, "Signs", 1000, 1, "Tier 2."},
    {obj_store_spikes, "obj_store_spikes", spikes, "Spikes", 5, 1, "Tier 2."},
    {obj_store_gold_block, "obj_store_gold_block", gold, "Gold block", 100, 1, "Tier 2."},
    {obj_store_sand_block, "obj_store_sand_block", sand, "Sand block", 1, 1, "Tier 2."},
    {obj_store_column, "obj_store_column", column, "Column", 500, 1, "Tier 3."},
    {obj_store_ice, "obj_store_ice", ice, "Ice block", 20, 1, "Tier 3."},
};
// clang-format on

void buy(Game& game, const Offer& offer) {
    if (profile_number(game, profile::gems) >= offer.price) {
        chat_notice(game,
                    "Bought " + std::to_string(offer.per) + " " + offer.title + " for " +
                        std::to_string(offer.price) + " gems",
                    green);
        profile_add(game, profile::count_of(offer.item), offer.per);
        profile_add(game, profile::gems, -offer.price);
    } else {
        chat_notice(game, "You don't have enough gems!", green);
    }
}

void draw_tile(Engine& engine, const Instance& tile, const Offer& offer) {
    constexpr CaptionStyle style{.font = fnt_default, .horizontal = Align::start};
    const Point corner = draw_control(engine, tile);
    draw_sprite(engine, item_of(offer.item).sprite, 0, corner + Point{16, 16});
    draw_caption(engine, corner + Point{64, 32}, offer.title, style);
    draw_caption(engine, corner + Point{64, 64},
                 std::to_string(offer.price) + " for " + std::to_string(offer.per), style);
    draw_caption(engine, corner + Point{16, 96}, offer.about, style);
}

void draw_balance(Game& game, Instance& plate) {
    draw_instance(game.engine, plate);
    draw_sprite(game.engine, spr_gem, 0, plate.position());
    draw_caption(game.engine, plate.position() + Point{122, 32},
                 whole_number_text(profile_number(game, profile::gems)),
                 {.font = fnt_default, .max_width = 104});
}

} // namespace

std::vector<ObjectId> store_tiles() {
    std::vector<ObjectId> tiles;
    for (const Offer& offer : offers) {
        tiles.push_back(offer.object);
    }
    return tiles;
}

void store_define(Game& game) {
    Engine& engine = game.engine;
    for (const Offer& offer : offers) {
        Object tile = control_object(engine, offer.name, spr_store_tile,
                                     [&](Instance&) { buy(game, offer); });
        tile.events.draw = [&](Instance& self) { draw_tile(engine, self, offer); };
        object_define(engine, offer.object, std::move(tile));
    }
    object_define(engine, obj_gem_balance,
                  {.name = "obj_gem_balance",
                   .sprite = spr_counter,
                   .events = {.draw = game_event(game, draw_balance)}});
}

} // namespace tolvane
