#include "engine/math/rounding.h"

#include <cmath>
#include <limits>

namespace engine
{
namespace
{
template <class F> F RoundHalfToEvenImpl(F value)
{
    if (!std::isfinite(value))
    {
        return value;
    }
    F floor = std::floor(value);
    F fraction = value - floor; // exact: both share the binade of value or fraction is tiny
    F result;
    if (fraction > F(0.5))
    {
        result = floor + F(1);
    }
    else if (fraction < F(0.5))
    {
        result = floor;
    }
    else
    {
        result = std::fmod(floor, F(2)) == F(0) ? floor : floor + F(1);
    }
    return std::copysign(result, value); // keeps -0 for small negatives
}

// Bounds are +-2^digits, exact in every float type; max() itself would round up to 2^digits in a float and let
// the cast overflow.
template <class I, class F> I SaturateImpl(F value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    const F bound = std::ldexp(F(1), std::numeric_limits<I>::digits);
    if (value >= bound)
    {
        return std::numeric_limits<I>::max();
    }
    if (value < -bound)
    {
        return std::numeric_limits<I>::min();
    }
    return static_cast<I>(value);
}
} // namespace

float RoundHalfToEven(float value) { return RoundHalfToEvenImpl(value); }

double RoundHalfToEven(double value) { return RoundHalfToEvenImpl(value); }

std::int32_t ToInt32Saturated(float value) { return SaturateImpl<std::int32_t>(value); }

std::int32_t ToInt32Saturated(double value) { return SaturateImpl<std::int32_t>(value); }

std::int64_t ToInt64Saturated(float value) { return SaturateImpl<std::int64_t>(value); }

std::int64_t ToInt64Saturated(double value) { return SaturateImpl<std::int64_t>(value); }
} // namespace engine
