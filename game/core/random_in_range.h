// Candidate angles of a new deposit: whole degrees added and removed by ranges, one drawn uniformly.
#pragma once

#include "game/data/data_fields.h"

#include <vector>

namespace engine
{
class Random;
} // namespace engine

namespace Dravik::Core
{
class RandomInRange
{
public:
    // Every whole number from min to max inclusive.
    void AddRange(int min, int max);
    // Both ends truncated to whole numbers.
    void AddRange(const Data::AngleRange& range);
    // Every occurrence of every whole number from min to max.
    void RemoveRange(int min, int max);
    // 0 when nothing is left, else one entry chosen uniformly.
    int GetRandom(engine::Random& random) const;

    const std::vector<int>& Range() const { return _range; }

private:
    std::vector<int> _range;
};
} // namespace Dravik::Core
