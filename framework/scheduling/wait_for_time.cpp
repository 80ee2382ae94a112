/*
 * Counts a budget of seconds down by one frame delta per advance.
 */
#include "framework/scheduling/wait_for_time.h"

#include "engine/core/time.h"

namespace Corvane::Scheduling
{
Routine WaitForTime(float seconds, const engine::Time& time)
{
    bool firstExecution = true;
    for (;;)
    {
        // The first advance's delta counts too: 0.05 seconds at 0.02 a frame yields twice and ends
        // on the third advance.
        seconds -= time.DeltaTime();
        if (!firstExecution && seconds <= 0.0f)
        {
            co_return;
        }
        firstExecution = false;
        co_yield nullptr;
    }
}
} // namespace Corvane::Scheduling
