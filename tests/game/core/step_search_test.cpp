/*
 * Compares the search's answer with a plain count of the steps. `Counted` walks from the start
 * value one delta at a time through a predicate on the rounded float, and `StepSearch` must return
 * the same step number, whatever guess `Near` is handed. Steps are numbered from 1, so 0 is free
 * to mean that no step passes. A second test covers that answer and the end of the 64-bit counter.
 */
#include "game/core/step_search.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using Dravik::Core::StepSearch;

namespace
{
// The step a stepped routine would pass on: counted one step at a time (0 when it does not within `steps`).
template <class Test> std::uint64_t Counted(std::int64_t ticks, std::int64_t delta, Test passes, std::uint64_t steps)
{
    for (std::uint64_t k = 1; k <= steps; ++k)
    {
        if (passes(ticks + static_cast<std::int64_t>(k) * delta))
        {
            return k;
        }
    }
    return 0;
}

// Rounding decides the edge: 6 steps of 500'000 give exactly 0.3f, which is not more than 0.3f, so
// that case passes on step 7.
float Seconds(std::int64_t ticks) { return static_cast<float>(ticks) / 10'000'000.0f; }
} // namespace

// Whatever the guess, the search answers the step on which the routine's own float test first passes.
TEST(StepSearchTest, EveryGuessFindsTheStepTheCountedTestFirstPassesOn)
{
    struct Case
    {
        std::int64_t ticks;
        std::int64_t delta;
        float threshold; // seconds, tested as "more than"
    };
    const Case cases[] = {
        {0, 500'000, 0.3f},        {0, 500'000, 2.0f * 1.7f}, {123'457, 500'000, 61.25f},
        {0, 166'666, 0.1f},        {9'999'999, 1, 1.0f},      {0, 500'000, 0.0f},
        {7'000'000, 500'000, 0.1f}, // passes on the first step
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "ticks " << c.ticks << ", delta " << c.delta << ", " << c.threshold << " s");
        auto passes = [&](std::int64_t t) { return Seconds(t) > c.threshold; };
        const std::uint64_t expected = Counted(c.ticks, c.delta, passes, 20'000'000);
        // Zero would mean the limit was too low, and `expected - 1` below would wrap to the
        // largest value.
        ASSERT_NE(expected, 0u);
        EXPECT_EQ(StepSearch::First(c.ticks, c.delta, passes), expected);
        for (std::uint64_t guess : {std::uint64_t{0}, std::uint64_t{1}, expected - 1, expected, expected + 1,
                                    expected * 3 + 7, std::numeric_limits<std::uint64_t>::max()})
        {
            EXPECT_EQ(StepSearch::Near(c.ticks, c.delta, guess, passes), expected) << "guess " << guess;
        }
    }
}

TEST(StepSearchTest, ATestThatNeverPassesOrNoProgressAnswersZero)
{
    auto never = [](std::int64_t) { return false; };
    auto always = [](std::int64_t) { return true; };
    EXPECT_EQ(StepSearch::Near(0, 500'000, 40, never), 0u) << "runs to the counter's end, then gives up";
    EXPECT_EQ(StepSearch::Near(0, 0, 40, always), 0u) << "a counter that does not grow";
    EXPECT_EQ(StepSearch::Near(0, -5, 40, always), 0u);
    EXPECT_EQ(StepSearch::Near(std::numeric_limits<std::int64_t>::max() - 3, 5, 1, always), 0u) << "no room to step";
    const std::int64_t nearEnd = std::numeric_limits<std::int64_t>::max() - 100;
    // From `nearEnd`, 9 steps give +90 and the 10th gives +100, exactly the largest value, so step
    // 10 is the last that exists and the first to pass.
    EXPECT_EQ(StepSearch::Near(nearEnd, 10, 1'000, [&](std::int64_t t) { return t >= nearEnd + 95; }), 10u)
        << "a guess past the counter's end is brought back to the last step";
}
