#include "game/core/random_in_range.h"

#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace Dravik::Core
{
namespace
{
// Angles are degrees; anything far outside a turn is cut so a wrong range cannot overflow or exhaust memory.
int Whole(float value) { return static_cast<int>(std::trunc(std::clamp(value, -100000.0f, 100000.0f))); }
} // namespace

void RandomInRange::AddRange(int min, int max)
{
    for (int value = min; value <= max; ++value)
    {
        _range.push_back(value);
    }
}

void RandomInRange::AddRange(const Data::AngleRange& range) { AddRange(Whole(range.min), Whole(range.max)); }

void RandomInRange::RemoveRange(int min, int max)
{
    std::erase_if(_range, [min, max](int value) { return value >= min && value <= max; });
}

int RandomInRange::GetRandom(engine::Random& random) const
{
    if (_range.empty())
    {
        return 0;
    }
    return _range[static_cast<std::size_t>(random.Range(0, static_cast<int>(_range.size())))];
}
} // namespace Dravik::Core
