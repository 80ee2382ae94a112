// The rule by which one frame becomes (at most) one logic step.
#pragma once

#include <cstdint>
#include <limits>

namespace Dravik::Core
{
class FrameStep
{
public:
    // A frame longer than this many ticks (just over one second) is not simulated; offline progress covers it.
    static constexpr std::int64_t LongestStep = 10'000'000;

    // The step length: the offline replay's negative marker becomes its absolute value; otherwise the measured
    // frame, never below 0 (a clock that went back never steps the game backwards).
    static constexpr std::int64_t Delta(std::int64_t stored, std::int64_t measured)
    {
        if (stored < 0)
        {
            return stored == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                                      : -stored;
        }
        return measured < 0 ? 0 : measured;
    }

    static constexpr bool Steps(std::int64_t delta) { return delta <= LongestStep; }
};
} // namespace Dravik::Core
