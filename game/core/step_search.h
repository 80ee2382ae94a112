// Finds the step on which a per-step test on a growing tick counter first passes, without stepping: the counter
// grows by the same delta every step and the test is monotone in it (once it passes, it passes for every larger
// counter), so doubling and halving find the exact step with the routine's own expression.
#pragma once

#include <cstdint>
#include <limits>

namespace Dravik::Core
{
class StepSearch
{
public:
    // The smallest k >= 1 for which passes(ticks + k × delta) holds, or 0 when none does (delta not positive, or
    // the counter would overflow first).
    template <class Test> static std::uint64_t First(std::int64_t ticks, std::int64_t delta, Test passes)
    {
        if (delta <= 0)
        {
            return 0;
        }
        const std::int64_t room = std::numeric_limits<std::int64_t>::max() - (ticks > 0 ? ticks : 0);
        const std::uint64_t limit = static_cast<std::uint64_t>(room / delta);
        if (limit == 0)
        {
            return 0;
        }
        auto at = [&](std::uint64_t k) { return passes(ticks + static_cast<std::int64_t>(k) * delta); };
        std::uint64_t failing = 0;
        std::uint64_t k = 1;
        while (!at(k))
        {
            if (k >= limit)
            {
                return 0;
            }
            failing = k;
            k = k > limit / 2 ? limit : k * 2;
        }
        while (k - failing > 1)
        {
            const std::uint64_t middle = failing + (k - failing) / 2;
            if (at(middle))
            {
                k = middle;
            }
            else
            {
                failing = middle;
            }
        }
        return k;
    }
};
} // namespace Dravik::Core
