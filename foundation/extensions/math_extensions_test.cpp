/*
 * Checks the numeric helpers mostly through tables of cases, each run by a loop that prints the
 * inputs when a row fails. Many rows sit on edges: exact halves, negative operands, tolerance
 * limits and the ends of the int range. No state passes between tests, so a row can be added
 * without affecting the others.
 */
#include "foundation/extensions/math_extensions.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(MathExtensionsTest, RoundGoesToTheNearestIntervalWithHalvesToEven) {
    struct Case {
        double value, interval, expected;
    };
    // Halves are tried on both sides of an even quotient: 12.5 / 5 is 2.5 and goes down to 2 * 5 =
    // 10, while 17.5 / 5 is 3.5 and goes up to 4 * 5 = 20.
    const Case cases[] = {
        {2.5, 1, 2}, {3.5, 1, 4},   {7, 5, 5},      {-2.5, 1, -2},  {-3.5, 1, -4},
        {2.4, 1, 2}, {2.6, 1, 3},   {12.5, 5, 10},  {17.5, 5, 20},  {0.75, 0.5, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathExtensions::Round(c.value, c.interval), c.expected) << c.value << " by " << c.interval;
        // Exact comparison works in float too, because the expected results are small whole
        // numbers.
        EXPECT_EQ(MathExtensions::Round(static_cast<float>(c.value), static_cast<float>(c.interval)),
                  static_cast<float>(c.expected))
            << "float " << c.value << " by " << c.interval;
    }
}

TEST(MathExtensionsTest, ApproximatelyIsRelativeAwayFromZeroAndTinyAtZero) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool equal;
    };
    // At 1e6 the tolerance is about 1, so 0.5 passes and 2 fails. At zero the fixed floor of 8 *
    // tiny applies, and the strict comparison puts 7 * tiny inside and 8 * tiny outside.
    const Case cases[] = {
        {1.f, 1.f, true},
        {1.f, 1.0000001f, true},
        {1.f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},  // tolerance grows with the magnitude
        {1e6f, 1e6f + 2.f, false},
        {-1e6f, -1e6f - 0.5f, true},
        {0.f, 0.f, true},
        {0.f, 7 * tiny, true},
        {0.f, 8 * tiny, false},
        {0.f, 1e-30f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathExtensions::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(MathExtensions::Approximately(c.b, c.a), c.equal) << "symmetric";
    }
}

TEST(MathExtensionsTest, IntegerMapDividesBeforeScaling) {
    struct Case {
        int value, a, b, c, d, expected;
    };
    // In the last row (6 - 2) / (4 - 2) is 2, times (0 - 10) is -20, plus 10 gives -10: a value
    // past b is extrapolated, not clamped.
    const Case cases[] = {
        {5, 0, 10, 0, 100, 0},  // 5 / 10 truncates to 0 first
        {10, 0, 10, 0, 100, 100},
        {25, 0, 10, 0, 100, 200},
        {-5, 0, 10, 0, 100, 0},  // truncation is toward zero
        {-15, 0, 10, 0, 100, -100},
        {3, 2, 2, 7, 9, 7},  // an empty source range gives c
        {6, 2, 4, 10, 0, -10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathExtensions::Map(c.value, c.a, c.b, c.c, c.d), c.expected) << c.value;
    // The float overload keeps the fraction: 5 / 10 stays 0.5 and gives 50 where the integer form
    // gives 0.
    EXPECT_FLOAT_EQ(MathExtensions::Map(5.f, 0.f, 10.f, 0.f, 100.f), 50.f);
    EXPECT_FLOAT_EQ(MathExtensions::Map(1.5f, 1.f, 2.f, 10.f, 0.f), 5.f);
}

TEST(MathExtensionsTest, ClampsAndStep) {
    EXPECT_EQ(MathExtensions::Clamp01(-0.5f), 0.f);
    EXPECT_EQ(MathExtensions::Clamp01(1.5f), 1.f);
    EXPECT_EQ(MathExtensions::Clamp0(-3.f), 0.f);
    EXPECT_EQ(MathExtensions::Clamp0(3.f), 3.f);
    EXPECT_EQ(MathExtensions::Clamp(12, 0, 10), 10);
    EXPECT_EQ(MathExtensions::Clamp(-2.f, 0.f, 10.f), 0.f);
    EXPECT_EQ(MathExtensions::ClampMax(12, 10), 10);
    EXPECT_EQ(MathExtensions::ClampMin(2.f, 5.f), 5.f);
    EXPECT_EQ(MathExtensions::Step(1.f, 1.f), 0.f) << "equal is not above";
    EXPECT_EQ(MathExtensions::Step(1.1f, 1.f), 1.f);
}

TEST(MathExtensionsTest, ClampToIntTruncatesInsideTheRangeAndSaturatesOutside) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    struct Case {
        double value;
        int min, max, expected;
    };
    // The rows ending in .5 lie just past the int limits, which a double can represent and an int
    // cannot.
    const Case cases[] = {
        {2.9, 0, 10, 2},
        {-2.9, -10, 10, -2},  // toward zero
        {-0.5, 0, 10, 0},
        {11.0, 0, 10, 10},
        {-1e30, 1, 100, 1},
        {1e30, kMin, kMax, kMax},
        {-1e30, kMin, kMax, kMin},
        {2147483647.5, kMin, kMax, kMax},
        {-2147483648.5, kMin, kMax, kMin},
        {std::numeric_limits<double>::infinity(), 0, 5, 5},
        {-std::numeric_limits<double>::infinity(), 0, 5, 0},
        {std::numeric_limits<double>::quiet_NaN(), 3, 5, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(MathExtensions::ClampToInt(c.value, c.min, c.max), c.expected) << c.value;
}

TEST(MathExtensionsTest, AddClampedHoldsAtTheIntLimits) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    struct Case {
        int a, b, expected;
    };
    // The last row lands exactly on kMax without passing it.
    const Case cases[] = {{2, 3, 5}, {-2, -3, -5}, {kMax, 1, kMax}, {kMax, kMax, kMax}, {kMin, -1, kMin},
                          {kMin, kMax, -1}, {kMax - 1, 1, kMax}};
    for (const auto& c : cases) EXPECT_EQ(MathExtensions::AddClamped(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

}  // namespace
