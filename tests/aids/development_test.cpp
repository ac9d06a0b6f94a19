/*
 * Checks developmentLengths against hand-worked values. Each case gives the bar number, f'c and
 * the top-bar flag together with fourteen expected values. Separate tests pin the two rounding
 * helpers behind those values: shownValue, which rounds halves away from zero, and suggestedValue,
 * which rounds to the nearest 50.
 */
#include "aids/development.h"

#include <gtest/gtest.h>

using aids::developmentLengths;

namespace {

struct Expected {
    long long spacing, cover;
    long long ldc, ldcR, ld, ldR, ldh, ldhR, lc, lcR, a, aR, b, bR;
};

// All fourteen values go into one vector, so a failure prints every mismatch at once, and
// SCOPED_TRACE names the case.
void expectLengths(int bar, double fc, bool top, const Expected& e) {
    SCOPED_TRACE(testing::Message() << "No. " << bar << " f'c " << fc << (top ? " si" : " no"));
    const auto r = developmentLengths(bar, fc, top);
    ASSERT_TRUE(r.has_value());
    const std::vector<long long> got = {r->spacing,
                                        r->cover,
                                        r->compression.shown,
                                        r->compression.suggested,
                                        r->tension.shown,
                                        r->tension.suggested,
                                        r->hooked.shown,
                                        r->hooked.suggested,
                                        r->lapCompression.shown,
                                        r->lapCompression.suggested,
                                        r->lapA.shown,
                                        r->lapA.suggested,
                                        r->lapB.shown,
                                        r->lapB.suggested};
    const std::vector<long long> expected = {e.spacing, e.cover, e.ldc, e.ldcR, e.ld, e.ldR, e.ldh,
                                             e.ldhR,    e.lc,    e.lcR, e.a,    e.aR, e.b,   e.bR};
    EXPECT_EQ(got, expected);
}

} // namespace

// In every row, lapA equals the tension pair, and lapB is 1.3 times the shown tension value,
// rounded: 726 × 1.3 = 943.8 gives 944, suggested 950.
TEST(DevelopmentLengths, FollowTheCodeStepByStep) {
    const struct {
        int bar;
        double fc;
        bool top;
        Expected e;
    } cases[] = {
        {4, 21, true, {25, 13, 291, 300, 726, 750, 277, 300, 373, 350, 726, 750, 944, 950}},
        {4, 21, false, {25, 13, 291, 300, 559, 550, 277, 300, 373, 350, 559, 550, 727, 750}},
        {8, 35, false, {51, 25, 451, 450, 1082, 1100, 429, 450, 747, 750, 1082, 1100, 1407, 1400}},
        // minimums: ldc 200, ldh 150, lc 300
        {2, 35, false, {13, 6, 200, 200, 216, 200, 150, 150, 300, 300, 216, 200, 281, 300}},
        {5, 24.5, true, {32, 16, 337, 350, 841, 850, 321, 300, 467, 450, 841, 850, 1093, 1100}},
        // No. 7 takes the larger tension factor; spacing 43.5 rounds away from zero
        {7, 21, true, {44, 22, 509, 500, 1589, 1600, 485, 500, 653, 650, 1589, 1600, 2066, 2050}},
        {10,
         31.5,
         false,
         {64, 32, 594, 600, 1426, 1450, 566, 550, 933, 950, 1426, 1450, 1854, 1850}},
    };
    for (const auto& c : cases) expectLengths(c.bar, c.fc, c.top, c.e);
}

TEST(DevelopmentLengths, ClassBReadsTheShownClassAValue) {
    // ld of No. 3 at 35 MPa without top bar is 324.58, shown 325; 1.3 x 325
    // = 422.5 goes up to 423, where 1.3 x the unrounded value gives 422.
    const auto r = developmentLengths(3, 35, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->tension.shown, 325);
    EXPECT_EQ(r->lapB.shown, 423);
}

// The fourth argument, 520, moves the compression lap onto the second rule; the shown 554 is then
// suggested as 550.
TEST(DevelopmentLengths, HigherYieldUsesTheSecondCompressionLapRule) {
    // (0.13 x 520 - 24) x 3.175 x 4 = 553.72
    const auto r = developmentLengths(4, 21, false, 520);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->lapCompression.shown, 554);
    EXPECT_EQ(r->lapCompression.suggested, 550);
}

// A bar of 0, or an f'c of zero or below, gives no result at all rather than zeros.
TEST(DevelopmentLengths, NothingWithoutABarAndAConcrete) {
    EXPECT_FALSE(developmentLengths(0, 21, true));
    EXPECT_FALSE(developmentLengths(4, 0, true));
    EXPECT_FALSE(developmentLengths(4, -21, true));
}

// Rounds to the nearest multiple of 50, with a remainder of exactly 25 going up: 274 has remainder
// 24 and drops to 250, 275 rises to 300, and 1407 gives 1400.
TEST(SuggestedValue, RoundsToFiftyWithTwentyFiveGoingUp) {
    const std::pair<long long, long long> cases[] = {
        {0, 0}, {24, 0}, {25, 50}, {274, 250}, {275, 300}, {300, 300}, {349, 350}, {1407, 1400},
    };
    for (auto [shown, suggested] : cases)
        EXPECT_EQ(aids::suggestedValue(shown), suggested) << shown;
}

// Unlike roundHalfEven in store/numbers.h, this sends 12.5 to 13, not 12.
TEST(ShownValue, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(aids::shownValue(12.5), 13);
    EXPECT_EQ(aids::shownValue(13.5), 14);
    EXPECT_EQ(aids::shownValue(12.49), 12);
}
