/*
 * Pins down the variable-length head of a sync message: a flags byte, the object, then a position,
 * a motion and a count that take as few or as many bytes as the flags announce. Both tables go
 * through one helper, which compares the written bytes, reads the expected ones back and insists
 * that nothing is left over. A wrong flag therefore shows even when the values survive.
 */
#include "core/wire/sync_message.h"
#include "support/peer/bytes.h"

#include <gtest/gtest.h>

namespace tolvane::wire {
namespace {

// The motion byte for speed 0 in direction 0, since speed is stored plus 8.
constexpr int at_rest = 0x08;

/// Checks the bytes, and returns what a receiver makes of them.
SyncHead travel(const SyncHead& sent, const Bytes& bytes) {
    Writer out;
    write_sync_head(out, sent);
    EXPECT_EQ(bytes_in(out), bytes);
    Reader in(bytes);
    const SyncHead arrived = read_sync_head(in);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.remaining(), 0u);
    return arrived;
}

// The top two flag bits choose the form of x and the next two that of y: a byte, half the value in
// a byte, 16 bits, or 32 bits. With x at 32 bits, the first three y choices mean instead the
// origin, two equal coordinates and the three-byte pack. That is why {-5, 10} spends 32 bits on y
// as well.
TEST(SyncHead, APositionTakesTheFirstFormThatHoldsIt) {
    const struct {
        Position sent;
        int flags;
        Bytes bytes;
        Position arrives = sent;
    } cases[] = {
        {{0, 0}, 0xC0, {}},
        {{300, 300}, 0xD0, {44, 1}},
        {{300.4, 299.6}, 0xD0, {44, 1}, {300, 300}},
        {{301, 600}, 0xE0, {37, 129, 45}},
        {{4095, 301}, 0xE0, {18, 223, 255}},
        {{-5, 10}, 0xF0, {251, 255, 255, 255, 10, 0, 0, 0}},
        {{70000, 5}, 0xF0, {112, 17, 1, 0, 5, 0, 0, 0}},
        {{10, 255}, 0x00, {10, 255}},
        {{300, 600}, 0x60, {150, 88, 2}},
        {{4096, 301}, 0xA0, {0, 16, 45, 1}},
        {{4095, 300}, 0x90, {255, 15, 150}},
        {{10, -5}, 0x30, {10, 251, 255, 255, 255}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.sent.x << ", " << row.sent.y);
        const Bytes bytes = bytes_of({row.flags, 9, row.bytes, at_rest});
        EXPECT_EQ(travel({9, {row.sent}}, bytes).movement.position, row.arrives);
    }
}

// Flag 8 widens the object to four bytes and flag 4 replaces the motion byte with the three-byte
// pack, as for 7.5, which is above the byte's top speed of 7. The low two bits hold a count up to
// 2; 3 means that a count byte follows.
TEST(SyncHead, TheObjectTheMotionAndTheCountGrowOnlyWhenTheyMust) {
    const struct {
        int object;
        Motion sent;
        std::uint8_t count;
        Bytes bytes;
        Motion arrives = sent;
    } cases[] = {
        {255, {4, 90}, 0, {0xC0, 255, 0x4C}},
        {256, {4, 90}, 1, {0xC9, 0, 1, 0, 0, 0x4C}},
        {1, {7.5, 90}, 2, {0xC6, 1, 165, 131, 222}},
        {1, {2, 45.2}, 3, {0xC3, 1, 0x2A, 3}, {2, 45}},
        {1, {4.4, 180}, 13, {0xC3, 1, 0x8C, 13}, {4, 180}},
    };
    for (const auto& row : cases) {
        const SyncHead arrived = travel({row.object, {{}, row.sent}, row.count}, row.bytes);
        EXPECT_EQ(arrived.object, row.object);
        EXPECT_EQ(arrived.movement.motion, row.arrives);
        EXPECT_EQ(arrived.variable_count, row.count);
    }
}

} // namespace
} // namespace tolvane::wire
