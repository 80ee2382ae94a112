/*
 * Checks the scalar and vector helpers for blending, comparing and moving towards a target. The
 * simple functions are tested with single calls, many from tables. SmoothDamp carries a velocity
 * from frame to frame, so its fixture simulates whole movements and reports how long they took and
 * how fast they went. Much of the rest covers inputs that could divide by zero or produce NaN.
 */
#include "engine/math/math_functions.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>

namespace engine
{
namespace
{
TEST(MathFunctions, LerpClampsAndInverseLerpUndoesIt)
{
    struct Case
    {
        float a, b, t, lerp;
    } cases[] = {{0, 10, 0.3f, 3}, {10, 0, 0.3f, 7}, {-5, 5, -1, -5}, {-5, 5, 2, 5}, {4, 4, 0.5f, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " at " << c.t);
        EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.t), c.lerp);
        // Equal ends lose t, so there is nothing to recover; that case is checked on its own
        // below.
        if (c.a != c.b)
        {
            // Lerp clamps, so the clamped t comes back: from -5 to 5 with t = 2, the result 5 maps
            // to 1.
            EXPECT_FLOAT_EQ(InverseLerp(c.a, c.b, c.lerp), Clamp01(c.t));
        }
    }
    EXPECT_EQ(InverseLerp(4, 4, 4), 0.0f); // no division by zero
    EXPECT_FLOAT_EQ(LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_EQ(Lerp(glm::vec3(0, 0, 0), glm::vec3(2, 4, 6), 0.5f), glm::vec3(1, 2, 3));
}

TEST(MathFunctions, ApproximatelyUsesRelativeToleranceForLargeAndAbsoluteForSmallValues)
{
    // Subtracting equal infinities gives NaN, so they pass only if equality is tested apart from
    // the difference. NaN equals nothing, itself included.
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float a, b;
        bool equal;
    } cases[] = {
        {1.0f, 1.0f + 5e-7f, true}, {1.0f, 1.00001f, false}, {1e6f, 1e6f + 0.5f, true}, // relative at 1e6
        {1e6f, 1e6f + 4.0f, false}, {0.0f, 5e-7f, true},     {0.0f, 1e-5f, false},      // absolute near 0
        {-0.0f, 0.0f, true},        {inf, inf, true},        {inf, -inf, false},
        {nan, nan, false},          {1.0f, nan, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Approximately(c.a, c.b), c.equal);
        // Swapped arguments must agree, so the tolerance cannot depend on just one side.
        EXPECT_EQ(Approximately(c.b, c.a), c.equal);
    }
    // Doubles, since a difference of 1e-9 beside 1 would vanish in a float.
    EXPECT_TRUE(Approximately(1.0, 1.0 + 1e-9));
    EXPECT_FALSE(Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.1f)));
}

TEST(MathFunctions, MoveTowardsStepsByAtMostTheDeltaAndNeverOvershoots)
{
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
    EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // The distance is 5, so a step of 2.5 covers half of each component.
    glm::vec3 moved = MoveTowards(glm::vec3(0, 0, 0), glm::vec3(3, 4, 0), 2.5f);
    EXPECT_TRUE(Approximately(moved, glm::vec3(1.5f, 2.0f, 0.0f)));
    EXPECT_EQ(MoveTowards(glm::vec3(1, 1, 1), glm::vec3(1, 1, 1), 1.0f), glm::vec3(1, 1, 1)); // zero distance: no NaN
    EXPECT_EQ(MoveTowards(glm::vec2(0, 0), glm::vec2(0, 1), 5.0f), glm::vec2(0, 1));
}

class SmoothDampTest : public testing::Test
{
protected:
    // Runs frames of dt until the value is within 1e-3 of target; returns the simulated time and the peak speed.
    template <class V> std::pair<float, float> Run(V current, V target, float smoothTime, float maxSpeed, float dt)
    {
        // SmoothDamp updates this by reference. It must start at rest and be kept between frames,
        // or the movement would restart on every call.
        V velocity(0.0f);
        float time = 0.0f;
        float peak = 0.0f;
        float startDistance = Distance(current, target);
        // The time limit ends the loop if the value never settles.
        while (Distance(current, target) > 1e-3f && time < 60.0f)
        {
            V next = SmoothDamp(current, target, velocity, smoothTime, maxSpeed, dt);
            // The bound is the starting distance: the value may never be farther from the target
            // than when it began.
            EXPECT_LE(Distance(next, target), startDistance + 1e-4f) << "overshot at " << time;
            // Measured from the distance really moved in the frame, not from the velocity
            // variable.
            peak = std::max(peak, Distance(next, current) / dt);
            current = next;
            time += dt;
        }
        return {time, peak};
    }
    // These overloads let the same Run template measure floats and vectors.
    static float Distance(float a, float b) { return std::abs(a - b); }
    static float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }
};

TEST_F(SmoothDampTest, ConvergesInAboutTheSmoothTimeWhateverTheFrameRate)
{
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 240.0f})
    {
        SCOPED_TRACE(dt);
        auto [scalarTime, scalarPeak] = Run(0.0f, 10.0f, 0.5f, kNoSpeedLimit, dt);
        EXPECT_GT(scalarTime, 0.5f); // a spring, not a snap
        EXPECT_LT(scalarTime, 5.0f);
        // The vector (6, 0, 8) has length 10, the same distance as the scalar run, so both should
        // settle within two frames of each other.
        auto [vectorTime, vectorPeak] = Run(glm::vec3(0), glm::vec3(6, 0, 8), 0.5f, kNoSpeedLimit, dt);
        EXPECT_NEAR(vectorTime, scalarTime, 2.0f * dt); // same spring along the line
    }
}

TEST_F(SmoothDampTest, MaxSpeedCapsTheSpeed)
{
    auto [time, peak] = Run(0.0f, 100.0f, 0.3f, 20.0f, 1.0f / 60.0f);
    // The extra 1% leaves room for float rounding when a small step is divided by dt.
    EXPECT_LE(peak, 20.0f * 1.01f);
    // 100 units at 20 per second need at least 5 seconds.
    EXPECT_GT(time, 100.0f / 20.0f);
    auto [vectorTime, vectorPeak] = Run(glm::vec3(0), glm::vec3(0, 100, 0), 0.3f, 20.0f, 1.0f / 60.0f);
    EXPECT_LE(vectorPeak, 20.0f * 1.01f);
}

TEST_F(SmoothDampTest, ZeroDeltaTimeAndAtTargetLeaveNoNaN)
{
    float velocity = 3.0f;
    // With no time passed, the value and the velocity must both stay as they were; dividing by the
    // zero step would spoil the velocity.
    EXPECT_EQ(SmoothDamp(5.0f, 5.0f, velocity, 0.2f, kNoSpeedLimit, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 3.0f);
    velocity = 0.0f;
    // A smooth time of 0 must not be divided by either.
    EXPECT_EQ(SmoothDamp(5.0f, 5.0f, velocity, 0.0f, kNoSpeedLimit, 1.0f / 60.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
    glm::vec3 v(0.0f);
    // The vector form with a speed limit, at the target: the offset has zero length and cannot be
    // normalized.
    glm::vec3 out = SmoothDamp(glm::vec3(1), glm::vec3(1), v, 0.2f, 10.0f, 1.0f / 60.0f);
    EXPECT_EQ(out, glm::vec3(1));
    EXPECT_EQ(v, glm::vec3(0));
}
} // namespace
} // namespace engine
