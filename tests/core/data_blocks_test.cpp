/*
 * Exercises binary data blocks: a block is opened, the service answers with its contents, reads
 * and writes work on a local copy, and closing sends back the part that changed. The fixture wraps
 * that cycle in open, write_at and close, so that a test can compare one closing message. The
 * tests pin the byte layout of the types, the bounds of reads and seeks, the lock that an open can
 * ask for, and the errors of misuse.
 */
#include "support/peer/scripted_peer.h"

#include <gmock/gmock.h>

#include <cmath>

namespace tolvane {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

constexpr int block = -3;

struct OpenBlocks : testing::Test, ScriptedPeer {
    OpenBlocks() { connect(); }

    // Asks for the block without a lock and lets the service answer at once. The closing sent()
    // discards the outgoing request, so later checks see nothing but what the test itself causes.
    void open(const Bytes& contents) {
        shs_bdb_open(client, block, false, opened);
        deliver({75, s32(block), s32(static_cast<int>(contents.size())), contents});
        sent();
    }

    void write_at(int position, int type, const Argument& value) {
        shs_bdb_seek(client, block, position);
        shs_bdb_write(client, block, type, value);
    }

    // Returns what the closing sends; an empty result means that there was nothing to store or
    // release.
    Frames close() {
        shs_bdb_close(client, block);
        return sent();
    }

    ScriptId opened = recorder("opened");
};

TEST_F(OpenBlocks, EveryTypeHasItsBytes) {
    // A row gives the type, the value written, its bytes and the value read back, which is the
    // written one unless the row names another. 300.9 loses its fraction and wraps to 300 - 256 =
    // 44, and the text "-70000" is taken as a number. A string starts with its length in bytes, so
    // "é!" counts 3.
    const struct {
        int type;
        Value written;
        Bytes bytes;
        Value read = written;
    } cases[] = {
        {301, 255, {255}},
        {301, 300.9, {44}, 44},
        {301, std::nan(""), {0}, 0},
        {302, 500, {244, 1}},
        {303, 4'294'967'295.0, {255, 255, 255, 255}},
        {304, -128, {128}},
        {305, -2, {254, 255}},
        {306, "-70000", {144, 238, 254, 255}, -70'000},
        {307, "é!", {3, 0, 195, 169, 33}},
        {307, 12, {2, 0, '1', '2'}, "12"},
        {308, 1.5, {0, 0, 192, 63}},
        {309, -2, {0, 0, 0, 0, 0, 0, 0, 192}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        const int width = static_cast<int>(row.bytes.size());
        // No row's first byte is a 7, so even the row that writes a single 0 is a change and the
        // sent span starts at 0.
        open({7});
        write_at(0, row.type, row.written);
        shs_bdb_seek(client, block, 0);
        EXPECT_EQ(shs_bdb_read(client, block, row.type), row.read);
        EXPECT_EQ(shs_bdb_tell(client, block), width);
        EXPECT_EQ(close(), frames({{77, s32(block), s32(0), s32(width), row.bytes}}));
    }
}

TEST_F(OpenBlocks, NoReadOrSeekLeavesTheLocalCopy) {
    open({0, 0, 0, 0, 9, 0, 1, 0, 0, 0});
    EXPECT_EQ(calls(), Texts{"opened(-3)"});
    // The copy has one spare byte behind the ten received.
    EXPECT_EQ(shs_bdb_size(client, block), 11);
    // A row is the position, the type, the value read and the position afterwards. A read that
    // does not fit gives 0 or empty text and stays put: four bytes from 7 would need an eleventh,
    // and the string at 4 claims 9 bytes where 4 are left. Seeks are held to 0 and 11.
    const std::tuple<int, int, Value, int> cases[] = {
        {6, bdb_s32, 1, 10},    {7, bdb_s32, 0, 7},     {10, bdb_u8, 0, 10},
        {4, bdb_string, "", 4}, {9, bdb_string, "", 9}, {INT32_MAX, bdb_u8, 0, 11},
        {-5, bdb_u16, 0, 2},
    };
    for (const auto& [position, type, value, after] : cases) {
        shs_bdb_seek(client, block, position);
        EXPECT_EQ(shs_bdb_read(client, block, type), value) << position;
        EXPECT_EQ(shs_bdb_tell(client, block), after) << position;
    }
    // The seek to 500 ends at 11, and the write there makes the copy grow.
    write_at(500, bdb_u8, 1);
    EXPECT_EQ(close(), frames({{77, s32(block), s32(11), s32(1), 1}}));
}

TEST_F(OpenBlocks, ClosingSendsOnlyTheSpanOfRealChanges) {
    const Bytes contents = bytes_of({"abc", u16(500), 7, 8, 9});
    open(contents);
    // Writing what is already there is not a change, so closing sends nothing.
    write_at(0, bdb_string, "abc");
    write_at(5, bdb_u16, 500);
    EXPECT_EQ(close(), Frames{});

    open(contents);
    // The later write lies at the lower position. The span runs from the lowest change to the
    // highest, 2 to 9, and carries the untouched bytes between them.
    write_at(9, bdb_u8, 1);
    write_at(2, bdb_u8, 2);
    EXPECT_EQ(close(), frames({{77, s32(block), s32(2), s32(8), 2, 'b', 'c', u16(500), 7, 8, 1}}));

    open(contents);
    // One letter differs, yet the span covers the whole string with its length, 2 + 3 = 5 bytes: a
    // write counts as a unit.
    write_at(0, bdb_string, "abd");
    EXPECT_EQ(close(), frames({{77, s32(block), s32(0), s32(5), "abd"}}));

    // What an earlier, longer copy held at that place is no reason to keep a write back.
    open(Bytes(7));
    write_at(7, bdb_u8, 7);
    EXPECT_EQ(close(), frames({{77, s32(block), s32(7), s32(1), 7}}));

    // Nor is the spare byte, which the service does not have: this would read back as 0.
    open({5});
    write_at(0, bdb_u16, 5);
    EXPECT_EQ(close(), frames({{77, s32(block), s32(0), s32(2), 5, 0}}));
}

TEST_F(OpenBlocks, AnUnchangedBlockIsReleasedForAsLongAsItCountsAsLocked) {
    shs_bdb_open(client, block, true, opened);
    EXPECT_EQ(sent(), frames({{76, s32(block)}}));
    push({76, s32(block), 1});
    // A length of -1 comes without contents. The block still opens, with a copy of 32 bytes.
    deliver({75, s32(block), s32(-1)});
    EXPECT_EQ(calls(), Texts{"opened(-3)"});
    EXPECT_EQ(shs_bdb_size(client, block), 32);
    // Nothing was written, but the lock has to be given back, which a closing message with the
    // length -1 does.
    EXPECT_EQ(close(), frames({{77, s32(block), s32(-1)}}));

    // The lock outlives the logout: a block opened without asking for one is still released on
    // closing, until the service answers with a 0.
    shs_logout(client);
    open({});
    EXPECT_EQ(close(), frames({{77, s32(block), s32(-1)}}));
    open({});
    deliver({76, s32(block), 0});
    EXPECT_EQ(close(), Frames{});
}

TEST_F(OpenBlocks, ALongTextGrowsTheCopyAndEveryStepIsLogged) {
    const std::string text(60'000, 'x');
    shs_bdb_open(client, block, true, opened);
    push({76, s32(block), 1});
    deliver({75, s32(block), s32(0)});
    sent();
    shs_bdb_write_string(client, block, text);
    // 120,000 bytes are more than the two-byte length in front of a string can count. The write is
    // refused whole, with one error, and the first text stays the last thing written.
    shs_bdb_write_string(client, block, text + text);
    EXPECT_EQ(errors().size(), 1u);
    shs_bdb_seek(client, block, 0);
    EXPECT_EQ(shs_bdb_read_string(client, block), text);
    EXPECT_EQ(close(), frames({{77, s32(block), s32(0), s32(60'002), text}}));
    EXPECT_EQ(debug_lines(), (Texts{"Received Lock for BDB -3", "Received BDB -3",
                                    "Resizing send buffer to fit 60002 more bytes",
                                    "Sending bytes: 60014", "Closing BDB -3"}));
}

TEST_F(OpenBlocks, HexTextIsTwoDigitsAByte) {
    open({});
    shs_bdb_write_hex(client, block, "0aFf");
    // The é counts as one digit with the value 0, which makes "é1" the byte 1. The lone C at the
    // end is completed with a 0 and becomes 192.
    shs_bdb_write_hex(client, block, "é1ABC");
    shs_bdb_seek(client, block, 0);
    // Six bytes are read where five were written; the sixth reads as 00.
    EXPECT_EQ(shs_bdb_read_hex(client, block, 6), "0AFF01ABC000");
    EXPECT_EQ(close(), frames({{77, s32(block), s32(0), s32(5), 10, 255, 1, 171, 192}}));
}

TEST_F(OpenBlocks, AClosedBlockShowsAnErrorAndItsCopyIsUsedAllTheSame) {
    shs_debug_hide_errors(client);
    deliver({75, s32(block), s32(1), 1});
    shs_bdb_write_real(client, block, bdb_u8, 1);
    EXPECT_EQ(shs_bdb_read(client, block, bdb_string), "");
    EXPECT_EQ(close(), Frames{});

    shs_bdb_open(client, block, false, opened);
    EXPECT_EQ(sent(), frames({{75, s32(block)}}));
    // The block has been asked for but has not arrived, so it still counts as closed. The seek and
    // the write each raise an error, which with the three calls above makes five.
    write_at(30, bdb_f64, 1);
    EXPECT_EQ(errors(), Texts(5, "Binary Data Block: Trying to access a closed block."));
    deliver({75, s32(block), s32(1), 42});
    // The early write must not count as a change to the contents that arrived after it.
    EXPECT_EQ(close(), Frames{});
    // Closing keeps the copy, and reading starts at its first byte again although the last seek
    // went to 30.
    EXPECT_EQ(shs_bdb_read_real(client, block, bdb_u8), 42);
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(OpenBlocks, MisuseIsFatal) {
    open({});
    EXPECT_THAT(
        [&] { shs_bdb_open(client, 1, false, "opened"); },
        ThrowsMessage<FatalError>(StrEq("shs_bdb_open: third argument must be a valid script")));
    EXPECT_THAT([&] { shs_bdb_open(client, block, false, opened); },
                ThrowsMessage<FatalError>(StrEq("shs_bdb_open: Binary Data Block already opened")));
    // The types in use run from 301 to 309; 310 and 300 are the nearest numbers outside.
    EXPECT_THAT(
        [&] { shs_bdb_read(client, block, 310); },
        ThrowsMessage<FatalError>(StrEq(
            "shs_bdb_*: Unknown value type. The value type must be one of the bdb_* constants")));
    EXPECT_THROW(shs_bdb_write(client, block, 300, 1), FatalError);
}

} // namespace
} // namespace tolvane
