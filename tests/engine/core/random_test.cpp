/*
 * Checks the seeded random generator over many draws: integer ranges leave out the upper bound,
 * real ranges may reach it, and signs are -1 or 1. Seeds are fixed, so a failure repeats on each
 * run.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>
#include <set>

namespace
{
TEST(RandomTest, IntegerRangeNeverReturnsMaxAndCoversTheRest)
{
    struct Case
    {
        int min;
        int max;
    };
    // The lowest int is written as a subtraction because 2147483648 does not fit an int. A range
    // of width one, such as [10, 11), can only give its lower bound.
    const Case cases[] = {{0, 3}, {-2, 2}, {10, 11}, {-2147483647 - 1, -2147483647}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "[" << test.min << ", " << test.max << ")");
        engine::Random random(42);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
        {
            int value = random.Range(test.min, test.max);
            ASSERT_GE(value, test.min);
            ASSERT_LT(value, test.max);
            seen.insert(value);
        }
        // The widest case has four values, so 2000 draws practically cannot miss one.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(test.max) - test.min);
    }
    engine::Random random(1);
    // An empty or reversed integer range gives back its first argument instead of failing.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 2), 7);
}

TEST(RandomTest, RealRangeStaysWithinBothBoundsEitherWayRound)
{
    struct Case
    {
        float a;
        float b;
    };
    // Near 1e6 floats are 0.0625 apart, so rounding can land on the upper bound; that is why it is
    // allowed below.
    const Case cases[] = {{0.0f, 1.0f}, {-3.5f, 2.0f}, {5.0f, -5.0f}, {2.0f, 2.0f}, {1e6f, 1e6f + 1.0f}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.a << ".." << test.b);
        engine::Random random(7);
        float low = std::min(test.a, test.b);
        float high = std::max(test.a, test.b);
        for (int i = 0; i < 2000; ++i)
        {
            float value = random.Range(test.a, test.b);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
}

TEST(RandomTest, SignIsPlusOrMinusOneAndTheSameSeedRepeats)
{
    engine::Random random(3);
    std::set<int> signs;
    for (int i = 0; i < 200; ++i)
    {
        signs.insert(random.Sign());
    }
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));
    engine::Random first(99);
    engine::Random second(99);
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_EQ(first.Value(), second.Value());
    }
}
} // namespace
