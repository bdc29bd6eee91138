/*
 * Covers the small building blocks that a game's values rest on: numbers to and from text,
 * comparison, UTF-8 and random numbers. The tests are independent and mostly tables, and they
 * dwell on the edges, such as signs, overflow, broken sequences and the ends of a range.
 */
#include "engine/random.h"
#include "engine/value.h"
#include "utf8/utf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tolvane {
namespace {

TEST(Numbers, AreWrittenWholeOrWithTwoDecimals) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},       {-0.0, "0"},   {64, "64"},        {-3, "-3"},
        {2.01, "2.01"}, {0.5, "0.50"}, {-1.239, "-1.24"}, {1e15, "1000000000000000"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(number_to_text(number), text);
    }
    // A sign and 309 digits: the text is written in full, without an exponent.
    EXPECT_EQ(number_to_text(-1.7e308).size(), 310U);
    // This is 2^53 + 1, which a double cannot hold, so a detour through one would change the last
    // digit.
    EXPECT_EQ(to_text(std::int64_t{9007199254740993}), "9007199254740993");
}

TEST(Numbers, AreReadOnlyFromTextThatSpellsOne) {
    const std::pair<const char*, double> good[] = {{"12", 12}, {" -1.5 ", -1.5}, {"+.5", 0.5}};
    for (const auto& [text, number] : good) {
        EXPECT_EQ(parse_number(text), number) << text;
    }
    // The whole text must be a number, apart from spaces around it; 12abc is not read as 12. What
    // parsing refuses, to_number turns into 0.
    for (const char* bad : {"", "  ", "abc", "12abc", "1 2", "+-1", "nan", "inf", "1e999"}) {
        EXPECT_EQ(parse_number(bad), std::nullopt) << bad;
        EXPECT_EQ(to_number(bad), 0) << bad;
    }
}

TEST(Numbers, FromOutsideBecomeIntegersOnlyInRange) {
    // The fraction is dropped before the range is checked, so 9.9 still fits below 10.
    EXPECT_EQ(to_int(9.9, 0, 9), 9);
    for (const double bad : {10.0, -1.0, 1e300, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(to_int(bad, 0, 9), std::nullopt) << bad;
    }
    EXPECT_EQ(Value(1e300).integer(), 0);
}

TEST(Value, ComparesByAmountAndKeepsLargeIntegersExact) {
    EXPECT_EQ(Value(5), Value(std::int64_t{5}));
    EXPECT_NE(Value(5), Value("5"));
    // An empty value differs from 0.
    EXPECT_NE(Value(0), Value());
    EXPECT_NE(Value(std::int64_t{9007199254740993}), Value(std::int64_t{9007199254740992}));
}

TEST(Utf8, CountsCharactersAndSurvivesBrokenSequences) {
    EXPECT_EQ(utf8_length("añ€😀"), 4U);
    EXPECT_EQ(utf8_slice("añ€😀", 1, 2), "ñ€");
    EXPECT_EQ(utf8_slice("añ", 5), "");
    // Each byte of a broken sequence counts as one character. The literal is split because the a
    // would otherwise be read as part of the hexadecimal escape.
    EXPECT_EQ(utf8_length("\x80"
                          "a\xE2\x82"),
              4U);
    // Only A to Z change. The characters next to them in ASCII and the Ñ stay as they are.
    EXPECT_EQ(lower_case("@AZ[Ñ"), "@az[Ñ");
    EXPECT_EQ(upper_case("`az{"), "`AZ{");
    EXPECT_TRUE(same_in_lower_case("Ab@Z", "aB@z"));
    EXPECT_FALSE(same_in_lower_case("Ñ", "ñ"));
    EXPECT_FALSE(same_in_lower_case("ab", "abc"));
    // These two differ by 32, just like a letter and its other case, so comparing with that bit
    // ignored would wrongly match them.
    EXPECT_FALSE(same_in_lower_case("[", "{"));
}

TEST(Random, FollowsItsSeedAndReachesBothEndsEvenly) {
    Random one{7};
    Random two{7};
    std::map<int, int> counts;
    for (int i = 0; i < 5000; ++i) {
        const int drawn = random_int(one, -2, 2);
        ASSERT_EQ(drawn, random_int(two, -2, 2));
        ++counts[drawn];
    }
    EXPECT_EQ(counts.size(), 5U);
    for (int number = -2; number <= 2; ++number) {
        // 5000 draws over five numbers give 1000 each on average. With the fixed seed the counts
        // are the same in each run.
        EXPECT_NEAR(counts[number], 1000, 100);
    }
}

} // namespace
} // namespace tolvane
