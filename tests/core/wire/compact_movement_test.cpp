/*
 * Checks the compact encoding of a movement, where a code names the form of the position in its
 * upper bits and that of the motion in its lowest two. travel sends a movement through the writer
 * and back through the reader, so a table row fixes the code, the bytes and the values that
 * arrive. Fields that are not sent keep the receiver's earlier values, which the constant before
 * supplies.
 */
#include "core/wire/compact_movement.h"
#include "support/peer/bytes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvane::wire {
namespace {

// None of these values is sent in the tables, so a field that was kept is easy to tell from one
// that arrived.
constexpr FullMovement before{{11, 22}, {1, 33}};

/// Checks the code and the bytes, and returns what a receiver makes of them.
FullMovement travel(MovementChanges changed, FullMovement sent, int code, const Bytes& bytes) {
    Writer out;
    EXPECT_EQ(XServer_write4d(out, changed, sent), code);
    EXPECT_EQ(bytes_in(out), bytes);
    Reader in(bytes);
    const FullMovement arrived = read_compact_movement(in, code, before);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.remaining(), 0u);
    return arrived;
}

// A pair goes as one byte each, then as halves (300 as 150), then as 12 bits each: 400 and 301 are
// 0x190 and 0x12D, joined as 0x19012D, which gives 25, 1, 45. 5000 is above 4095 and takes 16
// bits, and a negative value takes 32. Beyond that range a value is clamped, and NaN becomes 0.
TEST(CompactMovement, APositionTakesTheFirstFormThatHoldsIt) {
    constexpr MovementChanges both{.x = true, .y = true};
    constexpr MovementChanges x{.x = true};
    constexpr MovementChanges y{.y = true};
    const struct {
        MovementChanges changed;
        Position sent;
        int form;
        Bytes bytes;
        Position arrives = sent;
    } cases[] = {
        {{}, {0, 0}, 0b1111, {}},
        {both, {100, 200}, 0b1101, {100, 200}},
        {both, {254.6, 0.4}, 0b1101, {255, 0}, {255, 0}},
        {both, {300, 400}, 0b1110, {150, 200}},
        {both, {510, 256.9}, 0b1110, {255, 128}, {510, 256}},
        {both, {301, 400}, 0b1100, {25, 1, 45}},
        {both, {4095, 512}, 0b1100, {32, 15, 255}},
        {both, {5000, 10}, 0b0101, {136, 19, 10, 0}},
        {both, {-5, 10}, 0b1010, {251, 255, 255, 255, 10, 0, 0, 0}},
        {both, {1e30, std::nan("")}, 0b1010, {255, 255, 255, 127, 0, 0, 0, 0}, {INT32_MAX, 0}},
        {x, {65535, 5}, 0b0100, {255, 255}, {65535, 22}},
        {x, {65536, 5}, 0b1000, {0, 0, 1, 0}, {65536, 22}},
        {y, {5, 508}, 0b0011, {254}, {11, 508}},
        {y, {5, 510}, 0b0001, {254, 1}, {11, 510}},
        {y, {5, 7}, 0b0001, {7, 0}, {11, 7}},
        {y, {5, 5000}, 0b0010, {136, 19, 0, 0}, {11, 5000}},
        {{}, {5, 6}, 0b0000, {}, {11, 22}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.sent.x << ", " << row.sent.y);
        // The motion is not flagged as changed, so the two bits below the position's form stay 0.
        const FullMovement arrived = travel(row.changed, {row.sent}, row.form << 2, row.bytes);
        EXPECT_EQ(arrived.position, row.arrives);
        EXPECT_EQ(arrived.motion, before.motion);
    }
}

// In one byte, direction counts steps of 22.5 and speed is raised by 8: 90 and 3 become 4 and 11,
// and 4 * 16 + 11 = 75. In three bytes, 2048 + 3 * 80 = 0x8F0 and 100 * 11 = 0x44C join as 143, 4,
// 76. Speed alone counts eighths from -16, so 15.9 arrives as 15.875. Direction alone has 256
// steps, and 359.9 wraps to 0.
TEST(CompactMovement, AMotionTakesTheFirstFormThatHoldsIt) {
    constexpr MovementChanges both{.speed = true, .direction = true};
    constexpr MovementChanges speed{.speed = true};
    constexpr MovementChanges direction{.direction = true};
    const struct {
        MovementChanges changed;
        Motion sent;
        int form;
        Bytes bytes;
        Motion arrives = sent;
    } cases[] = {
        {both, {3, 90}, 0b10, {75}},
        {both, {-8, 337.5}, 0b10, {240}},
        {both, {3, 100}, 0b11, {143, 4, 76}},
        {both, {7.5, 0}, 0b11, {165, 128, 0}},
        {direction, {3, 180}, 0b10, {139}},
        {direction, {10, 180}, 0b00, {128}, {1, 180}},
        {direction, {3, 359.9}, 0b00, {0}, {1, 0}},
        {speed, {15.9, 90}, 0b01, {255}, {15.875, 33}},
        {speed, {-16, 90}, 0b01, {0}, {-16, 33}},
        {speed, {16, 90}, 0b11, {208, 3, 222}},
        {speed, {-16.5, 0}, 0b11, {45, 128, 0}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.sent.speed << " towards " << row.sent.direction);
        EXPECT_EQ(travel(row.changed, {{5, 6}, row.sent}, row.form, row.bytes).motion, row.arrives);
    }
}

TEST(CompactMovement, AMotionMayBeLeftOutWholeButNotInPart) {
    // This position form holds x in 16 bits and y halved: the bytes 1, 1 give 257, and 50 gives
    // 100.
    constexpr int mixed_axes_and_pack = 0b01'11'11;
    const Bytes bytes{1, 1, 50, 143, 4};
    // The code announces a three-byte motion, but the input may end right after the position, and
    // the motion then stays as it was.
    Reader whole(ByteSpan(bytes).first(3));
    const FullMovement arrived = read_compact_movement(whole, mixed_axes_and_pack, before);
    EXPECT_FALSE(whole.failed());
    EXPECT_EQ(arrived.position, (Position{257, 100}));
    EXPECT_EQ(arrived.motion, before.motion);

    // Two of the three motion bytes are present, which counts as a truncated message and not as an
    // omitted motion.
    Reader part(bytes);
    read_compact_movement(part, mixed_axes_and_pack, before);
    EXPECT_TRUE(part.failed());
}

} // namespace
} // namespace tolvane::wire
