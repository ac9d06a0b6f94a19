/*
 * Checks the number helpers: reading a number at the start of typed text, writing doubles as short
 * decimals, rounding halves to even on the written decimal, and grouping thousands with commas.
 */
#include "store/numbers.h"

#include <gtest/gtest.h>

using namespace store;

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfATypedText) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12,5", 12},   {"1 234", 1234}, {"12.50", 12.5},
        {"abc", 0},     {"", 0},         {"  -3.5x", -3.5},
        {"+7", 7},      {".5", 0.5},     {"5G", 5},
        {"1.2.3", 1.2}, {"- 4", -4},     {"12.", 12},
        {"-", 0},       {"1e3", 1},      {"99999999999999999999999999999999999999", 1e38},
    };
    // Reading skips leading blanks, takes a sign even with a blank after it and drops blanks
    // between digits. It stops at a comma, a second point, a letter or an e, so there is no
    // exponent, and text without digits gives 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(FormatNumber, WritesTheShortestExactDecimalWithAPoint) {
    EXPECT_EQ(formatNumber(12.5), "12.5");
    EXPECT_EQ(formatNumber(3.0), "3");
    // Negative zero is written without its sign.
    EXPECT_EQ(formatNumber(-0.0), "0");
    EXPECT_EQ(formatNumber(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(formatNumber(111.744), "111.744");
    EXPECT_EQ(formatNumber(1e20), "100000000000000000000");
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourOfTheShownDecimal) {
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 2},        {3.5, 0, 4},        {-2.5, 0, -2},    {2.51, 0, 3},
        {0.0125, 3, 0.012}, {0.0135, 3, 0.014}, {2.675, 2, 2.68}, {9.312, 3, 9.312},
        {999.5, 0, 1000},   {1.23456, 2, 1.23}, {-0.4, 0, 0},
    };
    // 2.675 is stored in binary just below 2.675 yet gives 2.68, so the half is judged on the
    // written decimal, not the stored binary value.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.expected)
            << c.value << " " << c.decimals;
}

TEST(FormatThousands, GroupsWithCommas) {
    // With no decimals asked for, 111.744 rounds to 112.
    EXPECT_EQ(formatThousands(111.744), "112");
    EXPECT_EQ(formatThousands(1234567.5), "1,234,568");
    EXPECT_EQ(formatThousands(12345.678, 2), "12,345.68");
    EXPECT_EQ(formatThousands(-1500), "-1,500");
    EXPECT_EQ(formatThousands(999), "999");
}
