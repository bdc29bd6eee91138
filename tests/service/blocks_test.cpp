/*
 * Checks how the service keeps binary blocks that several players share: how they grow, how a lock
 * is held and lost, and which writes are refused. A gamer's change travels with the close, as a
 * range of bytes with its offset. The tests therefore open, write and close, then compare what a
 * newcomer reads.
 */
#include "service/party.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

constexpr int block = -12;

struct DataBlocksOfTheService : testing::Test, LocalParty {
    /// Returns whether the client holds the lock.
    bool open(Gamer& gamer, bool lock) {
        shs_bdb_open(gamer.client, block, lock, gamer.recorder("opened"));
        settle();
        // `calls` hands over the recorded calls and empties the list, so exactly one answer is
        // expected for each open. The text repeats the value of `block` and has to change with it.
        EXPECT_EQ(gamer.calls(), Texts{"opened(-12)"});
        return xShs_bdb_get(gamer.client, block)->locked != 0;
    }

    void write_and_close(Gamer& gamer, int position, std::string_view hex) {
        shs_bdb_seek(gamer.client, block, position);
        shs_bdb_write_hex(gamer.client, block, hex);
        shs_bdb_close(gamer.client, block);
        settle();
    }

    /// The whole block, as a newcomer reads it.
    std::string stored() {
        Gamer& reader = guest("Reader");
        open(reader, false);
        std::string hex =
            shs_bdb_read_hex(reader.client, block, shs_bdb_size(reader.client, block) - 1);
        unplug(reader);
        return hex;
    }
};

TEST_F(DataBlocksOfTheService, GrowWithZerosAndKeepWhatARangeLeavesOut) {
    Gamer& adele = guest("Adele");
    open(adele, false);
    write_and_close(adele, 2, "AABBCC");
    open(adele, false);
    // The block holds 0000AABBCC by now. Writing two bytes at 4 replaces CC and adds a sixth byte,
    // while bytes 0 to 3 stay.
    write_and_close(adele, 4, "0102");
    restart();
    EXPECT_EQ(stored(), "0000AABB0102");
}

TEST_F(DataBlocksOfTheService, ThatAnotherHasLockedDoNotChange) {
    Gamer& adele = guest("Adele");
    Gamer& boris = guest("Boris");
    EXPECT_TRUE(open(adele, true));
    open(boris, false);
    write_and_close(boris, 0, "BBBB");
    EXPECT_EQ(boris.errors().size(), 1u);

    // Boris's copy is out of date by the time the lock is free.
    EXPECT_FALSE(open(boris, true));
    // This close stores AA and frees the lock, yet Boris's write of CCCC is still refused, because
    // he opened the block before AA was in it.
    write_and_close(adele, 0, "AA");
    write_and_close(boris, 0, "CCCC");
    EXPECT_EQ(boris.errors().size(), 1u);
    EXPECT_EQ(stored(), "AA");

    EXPECT_TRUE(open(boris, true));
    write_and_close(boris, 1, "BB");
    EXPECT_EQ(stored(), "AABB");
}

TEST_F(DataBlocksOfTheService, AreUnlockedByACloseALogoutOrALostConnection) {
    Gamer& adele = guest("Adele");
    Gamer& boris = guest("Boris");
    Gamer& cleo = guest("Cleo");
    EXPECT_TRUE(open(adele, true));
    shs_bdb_close(adele.client, block);
    EXPECT_TRUE(open(boris, true));
    shs_logout(boris.client);
    EXPECT_TRUE(open(cleo, true));
    unplug(cleo);
    EXPECT_TRUE(open(adele, true));
}

TEST_F(DataBlocksOfTheService, IgnoreARangeThatIsNegativeOrTooLarge) {
    service.settings.limits.all_blocks = 100;
    restart();
    Gamer& adele = guest("Adele");
    open(adele, false);
    write_and_close(adele, 0, "AA");
    // One byte of data follows in each round, whatever the length says. In 32 bits 1 + INT32_MAX
    // overflows and INT32_MIN + INT32_MIN wraps to 0, so a check on the plain sum could miss them.
    // The last pair needs 101 bytes against the limit of 100.
    for (const auto& [offset, length] : {std::pair{-1, 1},
                                         {-2, 1},
                                         {0, -1},
                                         {1 << 20, 1},
                                         {INT32_MAX, 1},
                                         {1, INT32_MAX},
                                         {INT32_MIN, INT32_MIN},
                                         {100, 1}}) {
        inject(adele,
               framed({wire::ToService::bdb_close, s32(block), s32(offset), s32(length), 7}));
        settle();
        EXPECT_EQ(adele.errors().size(), 1u) << offset << " " << length;
    }
    EXPECT_EQ(stored(), "AA");
}

} // namespace
} // namespace tolvane
