/*
 * Checks how a single value is packed behind a type byte, from small whole numbers through scaled
 * fractions and floats to texts. The rows fix both the bytes chosen for a given precision and the
 * value that arrives, which may differ from the one sent. A last test feeds the reader each type
 * below 128 with one byte too few.
 */
#include "core/wire/values.h"
#include "support/peer/bytes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvane::wire {
namespace {

struct Case {
    Value value;
    double precision;
    Bytes bytes;
    Value arrives = value;
};

void expect_travels(std::initializer_list<Case> cases) {
    for (const Case& expected : cases) {
        SCOPED_TRACE(to_text(expected.value));
        Writer out;
        XShs_ve_writeValue(out, expected.value, expected.precision);
        EXPECT_EQ(bytes_in(out), expected.bytes);

        Reader in(expected.bytes);
        EXPECT_EQ(XShs_ve_readValue(in), expected.arrives);
        EXPECT_FALSE(in.failed());
        // A wrong payload size would leave bytes here and shift whatever follows in a real
        // message.
        EXPECT_EQ(in.remaining(), 0u);
    }
}

// From -64 to 63 the value fits in the type byte itself as 192 plus the value, so 5 is 197. Beyond
// that, the type gives the width and its lowest bit the sign, and the magnitude follows: -65 is 1,
// 65. An empty value travels as 0.
TEST(WireValues, WholeNumbersTakeTheFewestBytes) {
    expect_travels({
        {5, 0.01, {197}},
        {63, 0.01, {255}},
        {-64, 0.01, {128}},
        {64, 0.01, {0, 64}},
        {-65, 0.01, {1, 65}},
        {255, 0.01, {0, 255}},
        {256, 0.01, {2, 0, 1}},
        {65'536, 0.01, {4, 0, 0, 1}},
        {4'294'967'295.0, 0.01, {6, 255, 255, 255, 255}},
        {std::int64_t{-70'000}, 0.01, {5, 0x70, 0x11, 0x01}},
        {Value(), 0.01, {192}, 0},
    });
}

// The type divided by 8 picks the factor and its low three bits the sign and width. For 3.14159 at
// 0.01, type 40 carries 157 with a factor of 50, which arrives as 3.14. The one-byte form serves
// 3.005 but not 2.995, although both arrive as 3.
TEST(WireValues, FractionsTakeTheBestFactorWithinThePrecision) {
    expect_travels({
        {3.005, 0.01, {195}, 3},
        {2.995, 0.01, {0, 3}, 3},
        {0.5, 0.01, {8, 1}},
        {3.14159, 0.01, {40, 157}, 3.14},
        {-0.3, 0.01, {25, 3}},
        {3.5, 0.00001, {8, 7}},
        {100'000, 0.00001, {4, 0xA0, 0x86, 0x01}},
        {0.00002, 0.000001, {112, 1}},
    });
}

// Type 126 is a 32-bit float and 127 a 64-bit one. The precision is no absolute bound on the error
// of the shorter float: 20'000'001 sent at 0.00001 arrives as 20'000'000.
TEST(WireValues, WhatNoFactorMeetsTravelsAsAFloat) {
    expect_travels({
        {4'294'967'296.0, 0.01, {126, 0x00, 0x00, 0x80, 0x4F}},
        {1'500'000'000.37, 0.01, bytes_of({126, f32(1.5e9F)}), 1'500'000'000},
        {3.14159265, 0.00001, {126, 0xDB, 0x0F, 0x49, 0x40}, double{3.14159265F}},
        {20'000'001, 0.00001, bytes_of({126, f32(2e7F)}), 20'000'000},
        {3.14159265, 0.000001, bytes_of({127, f64(3.14159265)})},
        {-2e38, 0.01, bytes_of({127, f64(-2e38)})},
        {HUGE_VAL, 0.01, bytes_of({127, f64(HUGE_VAL)})},
    });
    // A NaN does not equal itself as a double, so the chosen form is checked here without a round
    // trip.
    EXPECT_EQ(XShs_ve_getBestWayToSend(std::nan(""), 0.01), SendType::f32);
    EXPECT_EQ(XShs_ve_getBestWayToSend(1.5, std::nan("")), SendType::f32);
}

// Lengths up to 3 are added to 120 in the type byte, 124 has a one-byte length and 125 a two-byte
// one, low byte first. 255 and 256 characters sit on either side of that last step.
TEST(WireValues, TextsTakeTheShortestLengthField) {
    const std::string long_text(256, 'x');
    expect_travels({
        {"", 0.01, {120}},
        {"abc", 0.01, {123, 'a', 'b', 'c'}},
        {"abcd", 0.01, {124, 4, 'a', 'b', 'c', 'd'}},
        {long_text.substr(1), 0.01, bytes_of({124, 255, chars(long_text.substr(1))})},
        {long_text, 0.01, bytes_of({125, 0, 1, chars(long_text)})},
    });
}

TEST(WireValues, EveryFormNoticesAMissingByte) {
    // Enough for the longest form: type 125 reads a length of 0x0101, or 257, and so takes 259
    // bytes.
    const Bytes ones(300, 1);
    for (int type = 0; type < 128; ++type) {
        Reader whole(ones);
        XShs_ve_readValue(whole, static_cast<SendType>(type));
        ASSERT_FALSE(whole.failed()) << type;
        // The empty text, type 120, has no payload, so there is no byte to cut off.
        if (const std::size_t size = ones.size() - whole.remaining(); size > 0) {
            Reader cut(ByteSpan(ones).first(size - 1));
            XShs_ve_readValue(cut, static_cast<SendType>(type));
            EXPECT_TRUE(cut.failed()) << type;
        }
    }
}

} // namespace
} // namespace tolvane::wire
