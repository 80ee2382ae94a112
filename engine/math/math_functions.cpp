/*
 * Float and vector helpers for blending, tolerant comparison and motion toward a target. The
 * comparisons all end in one template and the vector smooth-damps share another, while the scalar
 * smooth-damp takes the same steps with a signed clamp. Nothing is stored here between calls: the
 * only running state is the velocity the caller passes back in, so each moving value needs its
 * own.
 */
#include "engine/math/math_functions.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine
{
namespace
{
template <class F> bool ApproximatelyImpl(F a, F b, F relative, F absolute)
{
    if (a == b)
    {
        return true; // also equal infinities
    }
    if (!std::isfinite(a) || !std::isfinite(b))
    {
        return false; // an infinite tolerance would accept anything
    }
    // The relative part serves large values and the absolute part values near zero. With the
    // default tolerances, 2000000 and 2000001 differ by 1 against an allowance of about 2, while 0
    // and 5e-7 pass only through the absolute 1e-6.
    F diff = std::abs(a - b);
    return diff <= std::max(relative * std::max(std::abs(a), std::abs(b)), absolute);
}

// exp(-omega * dt) by its cubic Taylor-like fit: cheap and stable for any dt. The vector forms clamp the change by
// length and detect overshoot along the original direction.
float SpringDecay(float omega, float deltaTime)
{
    // x = 0.2 gives 1 / 1.22108, about 0.8190, against exp(-0.2) = 0.8187. For x >= 0 the divisor
    // is at least 1, so the factor never amplifies.
    float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

template <class V>
V SmoothDampVector(const V& current, const V& target, V& velocity, float smoothTime, float maxSpeed, float deltaTime)
{
    if (!(deltaTime > 0.0f))
    {
        return current;
    }
    // The floor avoids a division by zero in omega and, with an infinite maxSpeed, keeps maxChange
    // from becoming infinity * 0, which is NaN.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SpringDecay(omega, deltaTime);
    V change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float length = glm::length(change);
    if (length > maxChange)
    {
        change *= maxChange / length;
    }
    // When the change was cut, the spring pulls toward this nearer point; the overshoot test below
    // still uses the real target.
    V clampedTarget = current - change;
    V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    V output = clampedTarget + (change + temp) * decay;
    if (glm::dot(target - current, output - target) > 0.0f)
    {
        output = target;
        velocity = V(0.0f);
    }
    return output;
}
} // namespace

// NaN fails both comparisons and comes back unchanged, so Clamp01 does not remove it.
float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) { return a + (b - a) * Clamp01(t); }

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value)
{
    // Avoids 0 / 0. A reversed range works too: a = 10, b = 0, value = 2.5 gives -7.5 / -10 =
    // 0.75.
    if (a == b)
    {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

bool Approximately(float a, float b, float relative, float absolute)
{
    return ApproximatelyImpl(a, b, relative, absolute);
}

bool Approximately(double a, double b, double relative, double absolute)
{
    return ApproximatelyImpl(a, b, relative, absolute);
}

bool Approximately(const glm::vec2& a, const glm::vec2& b, float relative, float absolute)
{
    return Approximately(a.x, b.x, relative, absolute) && Approximately(a.y, b.y, relative, absolute);
}

bool Approximately(const glm::vec3& a, const glm::vec3& b, float relative, float absolute)
{
    return Approximately(a.x, b.x, relative, absolute) && Approximately(a.y, b.y, relative, absolute) &&
           Approximately(a.z, b.z, relative, absolute);
}

float MoveTowards(float current, float target, float maxDelta)
{
    if (std::abs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistanceDelta)
{
    glm::vec2 delta = target - current;
    float distance = glm::length(delta);
    // The zero test matters when maxDistanceDelta is negative: there is no direction to move away
    // in, and the division would give NaN.
    if (distance <= maxDistanceDelta || distance == 0.0f)
    {
        return target;
    }
    return current + delta / distance * maxDistanceDelta;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta)
{
    glm::vec3 delta = target - current;
    float distance = glm::length(delta);
    if (distance <= maxDistanceDelta || distance == 0.0f)
    {
        return target;
    }
    return current + delta / distance * maxDistanceDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime)
{
    if (!(deltaTime > 0.0f))
    {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SpringDecay(omega, deltaTime);
    float maxChange = maxSpeed * smoothTime;
    // From 0 at rest toward 10, with smoothTime 1, deltaTime 0.1 and no speed limit: omega is 2,
    // change -10, temp -2, velocity becomes about 3.28 and output 10 - 12 * 0.819, about 0.17.
    float change = Clamp(current - target, -maxChange, maxChange);
    float clampedTarget = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = clampedTarget + (change + temp) * decay;
    // Catches a pass from either side: going from 0 toward 10, an output of 10.2 gives true ==
    // true. Velocity is cleared so the next call does not carry on past the target.
    if ((target - current > 0.0f) == (output > target))
    {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float deltaTime)
{
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime)
{
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
} // namespace engine
