#include "engine/core/random.h"

#include <algorithm>

namespace engine
{
Random::Random() : _engine(std::random_device{}()) {}

int Random::Range(int min, int max)
{
    if (min >= max)
    {
        return min;
    }
    std::uniform_int_distribution<long long> pick(min, static_cast<long long>(max) - 1);
    return static_cast<int>(pick(_engine));
}

float Random::Value()
{
    // 2^24 + 1 evenly spaced values, so both 0 and 1 can come out (a float has 24 bits of mantissa).
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> pick(0, steps);
    return static_cast<float>(pick(_engine)) / static_cast<float>(steps);
}

float Random::Range(float min, float max)
{
    float value = min + (max - min) * Value();
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Sign() { return std::uniform_int_distribution<int>(0, 1)(_engine) == 0 ? -1 : 1; }
} // namespace engine
