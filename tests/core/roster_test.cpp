/*
 * Removes records from a keyed list, first by text and then by integer key, and checks that
 * lookup, count and order still agree afterwards. The helper copies the records out by walking the
 * list, so a comparison with its result covers order as well as content. Finding a key that is
 * gone gives a null pointer.
 */
#include "core/roster.h"

#include <gmock/gmock.h>

#include <string>

namespace tolvane {
namespace {

/// The records in the order of the list.
template <class Key, class Record>
std::vector<Record> listed(const Roster<Key, Record>& roster) {
    std::vector<Record> records;
    for (const Record* record : roster) {
        records.push_back(*record);
    }
    return records;
}

TEST(Roster, RemovingByNameOrByNumberTakesOutThatRecordAlone) {
    Roster<std::string, std::string> named;
    for (const char* name : {"ann", "bo", "cy", "di"}) {
        named.add(name, std::string(name) + "!");
    }
    EXPECT_EQ(*named.find("cy"), "cy!");
    EXPECT_TRUE(named.remove("bo"));
    EXPECT_FALSE(named.remove("bo"));
    EXPECT_EQ(listed(named), (std::vector<std::string>{"ann!", "cy!", "di!"}));
    EXPECT_TRUE(named.remove("di"));
    EXPECT_EQ(named.find("di"), nullptr);
    EXPECT_EQ(*named.find("ann"), "ann!");
    EXPECT_EQ(listed(named), (std::vector<std::string>{"ann!", "cy!"}));

    Roster<std::int64_t, std::string> numbered;
    for (std::int64_t key = 1; key <= 100; ++key) {
        numbered.add(key, std::to_string(key));
    }
    // Taking out the even keys leaves 1, 3, 5 and so on, so position p holds 2p + 1 and the last
    // position, 49, holds 99.
    for (std::int64_t key = 2; key <= 100; key += 2) {
        EXPECT_EQ(*numbered.find(1), "1"); // Finding another first does not mislead the removal.
        EXPECT_TRUE(numbered.remove(key));
    }
    EXPECT_EQ(numbered.count(), 50);
    for (std::int64_t key = 1; key <= 100; ++key) {
        const std::string* found = numbered.find(key);
        EXPECT_EQ(found ? *found : "", key % 2 ? std::to_string(key) : "") << key;
    }
    EXPECT_EQ(*numbered.at(49), "99");
}

} // namespace
} // namespace tolvane
