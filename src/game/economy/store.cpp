/*
 * Builds the store from the item catalogue: each row with an offer gets a tile object that draws
 * the offer and sells it when pressed. `store_tiles` lists the same objects in table order,
 * without the advertisement's. Gems and item counts live in the profile, where `buy` changes them
 * and `draw_balance` reads the gems afresh on each draw.
 */
#include "game/economy/store.h"

#include "game/art.h"
#include "game/captions.h"
#include "game/game.h"
#include "game/items.h"
#include "game/profile.h"
#include "game/screens/controls.h"

#include <algorithm>

namespace tolvane {
namespace {

/// Two rows of six tiles fill the stall, and a third would run off the bottom of the screen.
constexpr int store_places = store_columns * 2;

// Counted while compiling. The table has eleven offers, so with the advertisement tile the twelve
// places are full, and one more sold item stops the build.
constexpr auto offer_count = std::ranges::count_if(item_table, &Item::is_sold);
static_assert(offer_count < store_places,
              "The store screen has room for eleven offers beside the advertisement tile: two "
              "rows of six fill the stall, and a third row would run off the screen. Sell fewer "
              "items, or lay the store out anew.");

void buy(Game& game, const Item& item) {
    const Offer& offer = item.offer;
    // The exact price is enough and leaves 0 gems. One press on the dirt tile takes 1 gem and adds
    // 50 blocks.
    if (profile_number(game, profile::gems) >= offer.price) {
        chat_notice(game,
                    "Bought " + std::to_string(offer.per) + " " + std::string(offer.title) +
                        " for " + std::to_string(offer.price) + " gems",
                    green);
        profile_add(game, profile::count_of(item), offer.per);
        profile_add(game, profile::gems, -offer.price);
    } else {
        chat_notice(game, "You don't have enough gems!", green);
    }
}

void draw_tile(Engine& engine, const Instance& tile, const Item& item) {
    const Offer& offer = item.offer;
    constexpr CaptionStyle style{.font = fnt_default, .horizontal = Align::start};
    const Point corner = draw_control(engine, tile);
    draw_sprite(engine, item.sprite(), 0, corner + Point{16, 16});
    draw_caption(engine, corner + Point{64, 32}, offer.title, style);
    // The price comes first, then the amount: the dirt tile reads "1 for 50".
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
    for (const Item& item : item_catalogue()) {
        if (item.is_sold()) {
            tiles.push_back(item.offer.tile);
        }
    }
    return tiles;
}

void store_define(Game& game) {
    Engine& engine = game.engine;
    for (const Item& item : item_catalogue()) {
        if (!item.is_sold()) {
            continue;
        }
        // The handlers outlive this loop. `item` refers to a row of the constant table, and `game`
        // and `engine` are references too, so the captures reach the objects themselves, which
        // must stay where they are.
        Object tile = control_object(engine, std::string(item.offer.name), spr_store_tile,
                                     [&](Instance&) { buy(game, item); });
        tile.events.draw = [&](Instance& self) { draw_tile(engine, self, item); };
        object_define(engine, item.offer.tile, std::move(tile));
    }
    object_define(engine, obj_gem_balance,
                  {.name = "obj_gem_balance",
                   .sprite = spr_counter,
                   .events = {.draw = game_event(game, draw_balance)}});
}

} // namespace tolvane
