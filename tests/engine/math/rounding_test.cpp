/*
 * Checks two kinds of floating-point conversion at the values where a plain implementation goes
 * wrong: rounding to the nearest whole number with ties going to the even one, and truncation to
 * an integer clamped at the ends of its range. Each test runs a table through the functions, then
 * adds single checks for what the table cannot express, such as the sign of zero or limits special
 * to float. The tests share no state.
 */
#include "engine/math/rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine
{
namespace
{
TEST(Rounding, RoundsHalfToEvenInFloatAndDouble)
{
    // Every row is tried as double and as float. The ties survive the narrowing: near 2^20 floats
    // are 0.125 apart, so 1048576.5 is still exactly half way.
    struct Case
    {
        double value, expected;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2},   {3.5, 4},        {-0.5, -0}, {-1.5, -2},           {-2.5, -2},
        {2.4, 2}, {2.6, 3}, {-2.6, -3}, {0.49999997, 0}, {7, 7},     {1048576.5, 1048576}, {1048577.5, 1048578},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfToEven(c.value), c.expected);
        EXPECT_EQ(RoundHalfToEven(static_cast<float>(c.value)), static_cast<float>(c.expected));
    }
    // Zero and negative zero compare equal, so the table cannot see a lost sign; the sign bit has
    // to be asked for.
    EXPECT_TRUE(std::signbit(RoundHalfToEven(-0.25f)));
    // This is 2^52 + 1, an odd number: adding 0.5 and flooring would turn it into 2^52 + 2.
    EXPECT_EQ(RoundHalfToEven(4503599627370497.0), 4503599627370497.0); // beyond 2^52 every double is whole
    EXPECT_TRUE(std::isnan(RoundHalfToEven(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(RoundHalfToEven(-std::numeric_limits<float>::infinity()), -std::numeric_limits<float>::infinity());
}

TEST(Rounding, SaturatingConversionTruncatesAndClampsToTheIntegerRange)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr std::int32_t i32max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t i32min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t i64max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t i64min = std::numeric_limits<std::int64_t>::min();
    // One value feeds both widths, so a row can clamp in one and stay exact in the other:
    // 2147483648.0 becomes 2147483647 in 32 bits but 2147483648 in 64.
    struct Case
    {
        double value;
        std::int32_t as32;
        std::int64_t as64;
    } cases[] = {
        {0, 0, 0},
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {nan, 0, 0},
        {inf, i32max, i64max},
        {-inf, i32min, i64min},
        {2147483647.0, i32max, 2147483647},
        {2147483648.0, i32max, 2147483648},
        {-2147483648.0, i32min, -2147483648LL},
        {-2147483649.0, i32min, -2147483649LL},
        {9223372036854775808.0, i32max, i64max},  // 2^63
        {-9223372036854775808.0, i32min, i64min}, // -2^63 is representable
        {1e300, i32max, i64max},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ToInt32Saturated(c.value), c.as32);
        EXPECT_EQ(ToInt64Saturated(c.value), c.as64);
    }
    // Floats cannot hold 2^31 - 1: the nearest float is 2^31, which must not wrap to the minimum.
    EXPECT_EQ(ToInt32Saturated(static_cast<float>(i32max)), i32max);
    // Floats just below 2^31 are 128 apart, so this is the largest one that fits and must come
    // through unclamped.
    EXPECT_EQ(ToInt32Saturated(2147483520.0f), 2147483520);
    // The cast rounds 2^63 - 1 up to 2^63, one past the range, so the clamp has to catch it.
    EXPECT_EQ(ToInt64Saturated(static_cast<float>(i64max)), i64max);
    EXPECT_EQ(ToInt32Saturated(-2.5f), -2);
    EXPECT_EQ(ToInt32Saturated(std::numeric_limits<float>::quiet_NaN()), 0);
}
} // namespace
} // namespace engine
