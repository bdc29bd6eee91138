/*
 * Checks the lowest layer of the wire format: length prefixes, the splitting of a byte stream into
 * frames, and the reading and writing of fields and strings. The first three prefix bytes hold
 * seven bits of the length each, lowest first, with the low bit set when another byte follows.
 * Taking a frame shortens the caller's span, while an incomplete frame leaves its bytes there for
 * a later call. Readers and writers report trouble through failed().
 */
#include "core/wire/credentials.h"
#include "core/wire/frames.h"
#include "core/wire/strings.h"
#include "support/peer/bytes.h"

#include <gtest/gtest.h>

namespace tolvane::wire {
namespace {

struct PrefixCase {
    std::size_t length;
    Bytes prefix;
};

void expect_prefix(Direction direction, const PrefixCase& expected) {
    SCOPED_TRACE(expected.length);
    Writer out;
    write_length_prefix(out, direction, expected.length);
    EXPECT_EQ(bytes_in(out), expected.prefix);

    // The extra 0xFF shows that reading stops at the prefix's own last byte. With one byte fewer
    // than the prefix needs, there is no result.
    const auto prefix = read_length_prefix(bytes_of({expected.prefix, 0xFF}), direction);
    ASSERT_TRUE(prefix);
    EXPECT_EQ(prefix->length, expected.length);
    EXPECT_EQ(prefix->size, expected.prefix.size());
    EXPECT_FALSE(read_length_prefix(ByteSpan(expected.prefix).first(prefix->size - 1), direction));
}

// As an example, 300 is 2 * 128 + 44, so its bytes are 44 * 2 + 1 = 0x59 and 2 * 2 = 0x04.
TEST(WireFrames, ShortPrefixesAreTheSameInBothDirections) {
    const PrefixCase cases[] = {
        {1, {0x02}},
        {127, {0xFE}},
        {128, {0x01, 0x02}},
        {129, {0x03, 0x02}},
        {300, {0x59, 0x04}},
        {16'383, {0xFF, 0xFE}},
        {16'384, {0x01, 0x01, 0x02}},
        {2'097'151, {0xFF, 0xFF, 0xFE}},
    };
    for (const PrefixCase& expected : cases) {
        expect_prefix(Direction::to_service, expected);
        expect_prefix(Direction::to_client, expected);
    }
}

// To the service, the fourth byte again holds seven bits above a low bit of 0. To the client, it
// holds the count of 2,097,152s unshifted: 4,194,304 is two of them, so the byte is 2.
TEST(WireFrames, TheFourthByteDependsOnTheDirection) {
    expect_prefix(Direction::to_service, {2'097'152, {0x01, 0x01, 0x01, 0x02}});
    expect_prefix(Direction::to_service, {268'435'455, {0xFF, 0xFF, 0xFF, 0xFE}});
    expect_prefix(Direction::to_client, {2'097'152, {0x01, 0x01, 0x01, 0x01}});
    expect_prefix(Direction::to_client, {4'194'304, {0x01, 0x01, 0x01, 0x02}});
    expect_prefix(Direction::to_client, {534'773'759, {0xFF, 0xFF, 0xFF, 0xFE}});
}

TEST(WireFrames, EmptyFramesAreSkippedAndAnIncompleteOneWaits) {
    // Zero length appears in two spellings, 0x00 and 0x01 0x00. Then 0x04 opens a frame of two
    // bytes, and after another empty frame 0x06 claims three bytes where two are left.
    const Bytes bytes{0x00, 0x01, 0x00, 0x04, 100, 9, 0x00, 0x06, 16, 1};
    ByteSpan stream = bytes;
    auto message = take_frame(stream, Direction::to_client);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->mid, 100);
    EXPECT_EQ(message->u8(), 9);
    EXPECT_EQ(message->remaining(), 0u);

    EXPECT_FALSE(take_frame(stream, Direction::to_client));
    // The empty frame has been used up; the prefix of the incomplete one and its two bytes remain.
    EXPECT_EQ(stream.size(), 3u);
}

TEST(WireFrames, AConnectionRequestIsReadOnlyOnceItIsWhole) {
    // This request starts with a plain 16-bit length, 50, instead of the usual prefix, which makes
    // 52 bytes in all. The 0x02 after it belongs to the next frame and must stay in the stream.
    const Bytes bytes =
        bytes_of({u16(50), 1, f64(2.01), 1, f64(9), f64(1), f64(2), f64(3), f64(4), 0x02});
    for (std::size_t size = 0; size < 52; ++size) {
        ByteSpan part = ByteSpan(bytes).first(size);
        EXPECT_FALSE(take_special_frame(part));
        EXPECT_EQ(part.size(), size);
    }
    ByteSpan stream = bytes;
    auto message = take_special_frame(stream);
    ASSERT_TRUE(message);
    const ConnectionRequest request = read_connection_request(*message);
    EXPECT_EQ(message->mid, 1);
    EXPECT_FALSE(message->failed());
    EXPECT_EQ(request.game_id, 9);
    EXPECT_EQ(request.handshake, (std::array<double, 4>{1, 2, 3, 4}));
    EXPECT_EQ(stream.size(), 1u);
}

TEST(WireReader, OneMissingFieldFailsEveryLaterRead) {
    const Bytes bytes{0x34, 0x12, 7, 8, 9};
    Reader in(bytes);
    EXPECT_EQ(in.u16(), 0x1234);
    EXPECT_FALSE(in.failed());
    // Four bytes are needed and three are left. The u8 after it gives 0 although bytes remain, so
    // a caller can read a whole message and check failed() once at the end.
    EXPECT_EQ(in.u32(), 0u);
    EXPECT_EQ(in.u8(), 0);
    EXPECT_TRUE(in.failed());
}

TEST(WireStrings, AreCountedInBytes) {
    Writer out;
    for (const char* text : {"", "abc", "é"}) {
        XServer_writestring(out, text);
    }
    EXPECT_EQ(bytes_in(out), (Bytes{0, 0, 3, 0, 0x61, 0x62, 0x63, 2, 0, 0xC3, 0xA9}));

    // The length field has 16 bits, so 65,535 bytes is the longest text, and one more fails the
    // writer.
    XServer_writestring(out, std::string(65'535, 'x'));
    EXPECT_FALSE(out.failed());
    XServer_writestring(out, std::string(65'536, 'x'));
    EXPECT_TRUE(out.failed());
}

TEST(WireStrings, EndAtAZeroByteButTakeUpTheirWholeLength) {
    const Bytes bytes{4, 0, 'a', 0, 'b', 'c', 'd', 0, 'e'};
    Reader in(bytes);
    // The length of 4 covers a, the zero, b and c. The text ends at the zero, but b and c are
    // consumed too, so the next read starts at d.
    EXPECT_EQ(XServer_readstring(in), "a");
    EXPECT_EQ(read_terminated_text(in), "d");
    EXPECT_FALSE(in.failed());
    // The last letter has no zero byte after it, so the read gives an empty text and fails.
    EXPECT_EQ(read_terminated_text(in), "");
    EXPECT_TRUE(in.failed());
}

} // namespace
} // namespace tolvane::wire
