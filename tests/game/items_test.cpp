/*
 * Checks the item catalogue from both sides: each entry must be found again by number and slot,
 * and each block also by code, key and object, while values that belong to no block must find
 * nothing. The codes and object numbers are pinned as literals in catalogue order, so reordering
 * the catalogue fails here too.
 */
#include "game/ids.h"
#include "game/items.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(Items, EveryLookupLeadsBackToTheSameBlock) {
    std::string codes;
    std::vector<int> objects;
    for (const Item& item : item_catalogue()) {
        const int index = number_of(item.number) - 1;
        EXPECT_EQ(&item_of(item.number), &item);
        // Seven slots make a row, both counted from one: index 13 is row 2, slot 7, and index 14
        // is row 3, slot 1.
        EXPECT_EQ(item_in_slot(index / 7 + 1, index % 7 + 1), &item);
        EXPECT_EQ(item.is_holdable(), index >= 2 && index < 14);
        if (!item.is_tool()) {
            EXPECT_EQ(item_by_code(item.code()), &item);
            EXPECT_EQ(item_by_key(item.key), &item);
            EXPECT_EQ(item_by_object(item.block.object), &item);
            codes += item.code();
            objects.push_back(number_of(item.block.object));
        }
    }
    // Stored worlds and other players' clients depend on these.
    EXPECT_EQ(codes, "123456789qwertyu");
    EXPECT_EQ(objects,
              (std::vector{22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38}));
    EXPECT_EQ(item_by_object(obj_block_8_o), &item_of(ItemNumber::access_door));
}

TEST(Items, NothingButABlockIsFound) {
    EXPECT_FALSE(item_by_code('0'));
    EXPECT_FALSE(item_by_key(""));
    EXPECT_FALSE(item_by_key("gems"));
    EXPECT_FALSE(item_by_object(obj_player));
    EXPECT_FALSE(item_by_object(ObjectId::none));
    EXPECT_FALSE(item_in_slot(3, 5));
    // Row arithmetic alone would turn this into index 7, the item in row 2, slot 1, so the column
    // needs a bound of its own.
    EXPECT_FALSE(item_in_slot(1, 8));
    EXPECT_FALSE(item_in_slot(0, 1));
}

} // namespace
} // namespace tolvane
