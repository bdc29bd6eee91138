/*
 * Holds the writers and readers of motions and positions to fixed bytes. Each row is written and
 * compared with its bytes, then those listed bytes, not the writer's output, are read back, so a
 * matching mistake on both sides still shows. Where a form rounds, clamps or wraps, the row gives
 * a separate arrival.
 */
#include "core/wire/motion.h"
#include "support/peer/bytes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvane::wire {
namespace {

template <class Fields>
struct Case {
    Fields sent;
    Bytes bytes;
    Fields arrives = sent;
};

template <class Fields, class Write>
void expect_travels(Write write, Fields (*read)(Reader&), const std::vector<Case<Fields>>& cases) {
    for (const Case<Fields>& expected : cases) {
        SCOPED_TRACE(testing::PrintToString(expected.bytes));
        Writer out;
        write(out, expected.sent);
        EXPECT_EQ(bytes_in(out), expected.bytes);
        Reader in(expected.bytes);
        EXPECT_EQ(read(in), expected.arrives);
    }
}

TEST(WireMotion, ThePackHoldsTheNearestMotionThatFits) {
    // Speed takes 12 bits in steps of 1/80, offset by 2048, and direction 12 bits in steps of 1/11
    // degree. Speed 3 gives 2288 and direction 100 gives 1100, hence 143, 4, 76. Direction 372
    // still fits as 4092 and arrives unwrapped, while 730 becomes 10.
    expect_travels(write_motion_pack, read_motion_pack,
                   {
                       {{3, 100}, {143, 4, 76}},
                       {{0, 0}, {128, 0, 0}},
                       {{-25.6, 372}, {0, 15, 252}},
                       {{1000, -90}, {255, 251, 154}, {25.5875, 270}},
                       {{-HUGE_VAL, 730}, {0, 0, 110}, {-25.6, 10}},
                       {{std::nan(""), HUGE_VAL}, {128, 0, 0}, {0, 0}},
                   });
}

TEST(WireMotion, TheByteHoldsWholeSpeedsInSixteenDirections) {
    // The high nibble counts steps of 22.5 degrees and the low one is the speed plus 8, so 3 at 90
    // is 0x4B, or 75.
    expect_travels(write_motion_byte, read_motion_byte,
                   {
                       {{3, 90}, {75}},
                       {{-8, 337.5}, {0xF0}},
                       {{4.4, 180}, {0x8C}, {4, 180}},
                       {{7, 360}, {0x0F}, {7, 0}},
                   });
}

TEST(WireMotion, ThePositionPackRoundsXAndTruncatesY) {
    // The first 12 bits are y and the last 12 are x: 400 is 0x190 and 301 is 0x12D, which gives
    // 0x19, 0x01, 0x2D.
    expect_travels(write_position_pack, read_position_pack,
                   {
                       {{301, 400}, {25, 1, 45}},
                       {{300.6, 400.6}, {25, 1, 45}, {301, 400}},
                       {{4095, 0}, {0, 15, 255}},
                   });
}

TEST(WireMotion, AFullMovementClampsItsPosition) {
    Writer out;
    write_full_movement(out, {{-5, 1e300}, {3, 100}});
    EXPECT_EQ(bytes_in(out), bytes_of({s32(-5), s32(INT32_MAX), 143, 4, 76}));

    Reader in(out.written());
    const FullMovement movement = read_full_movement(in);
    EXPECT_EQ(movement.position, (Position{-5, INT32_MAX}));
    EXPECT_EQ(movement.motion, (Motion{3, 100}));
}

} // namespace
} // namespace tolvane::wire
