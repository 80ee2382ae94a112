// Finds the step on which a per-step test on a growing tick counter first passes, without stepping: the counter
// grows by the same delta every step and the test is monotone in it (once it passes, it passes for every larger
// counter), so bracketing and halving find the exact step with the routine's own expression.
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
        return Near(ticks, delta, 1, passes);
    }

    // The same answer, searched outward from `guess` (an estimate such as a threshold divided by the delta): a
    // close guess costs two tests instead of the doubling from 1.
    template <class Test>
    static std::uint64_t Near(std::int64_t ticks, std::int64_t delta, std::uint64_t guess, Test passes)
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
        guess = guess < 1 ? 1 : (guess > limit ? limit : guess);
        // Bracket the answer: `failing` fails (0 stands for "before the first step"), `k` passes.
        std::uint64_t failing = 0;
        std::uint64_t k = guess;
        if (at(guess))
        {
            for (std::uint64_t step = 1; k > 1;)
            {
                const std::uint64_t below = k > step ? k - step : 0;
                if (below == 0 || !at(below))
                {
                    failing = below;
                    break;
                }
                k = below;
                step = step > limit / 2 ? limit : step * 2;
            }
        }
        else
        {
            failing = guess;
            for (std::uint64_t step = 1;;)
            {
                if (failing >= limit)
                {
                    return 0;
                }
                k = step >= limit - failing ? limit : failing + step;
                if (at(k))
                {
                    break;
                }
                failing = k;
                step = step > limit / 2 ? limit : step * 2;
            }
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
