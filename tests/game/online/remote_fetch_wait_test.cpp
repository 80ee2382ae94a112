/*
 * Runs a table of load progress, time-out and waited time through two stateless calls, checking
 * when a wait counts as over and how far the loading bar may advance.
 */
#include "game/online/remote_fetch_wait.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
TEST(RemoteFetchWaitTest, TimeOutAndLoadingBar)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        float scene;
        float timeout;
        double waited;
        bool timedOut;
        float bar;
    };
    // With a positive time-out the expected bar is the smaller of scene and waited / timeout: 2.0
    // / 4.0 = 0.5 holds back 0.9, while 3.0 / 4.0 = 0.75 leaves 0.3 alone.
    const Case cases[] = {
        {"start", 0.9f, 4.0f, 0.0, false, 0.0f},
        {"halfway: the wait holds the bar back", 0.9f, 4.0f, 2.0, false, 0.5f},
        {"exactly the time-out is not past it", 0.9f, 4.0f, 4.0, false, 0.9f},
        {"past the time-out", 0.9f, 4.0f, 4.5, true, 0.9f},
        {"the load is the slower one", 0.3f, 4.0f, 3.0, false, 0.3f},
        {"no time-out: no division by zero", 0.9f, 0.0f, 0.0, false, 0.9f},
        {"no time-out, a moment later", 0.9f, 0.0f, 0.01, true, 0.9f},
        {"negative time-out", 0.5f, -1.0f, 0.0, true, 0.5f},
        {"not-a-number progress", nan, 4.0f, 2.0, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        // A failed EXPECT does not stop the loop, so the trace tells which row it came from.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoteFetchWait::IsTimeout(c.timeout, c.waited), c.timedOut);
        const float bar = RemoteFetchWait::Progress(c.scene, c.timeout, c.waited);
        EXPECT_TRUE(std::isfinite(bar));
        EXPECT_FLOAT_EQ(bar, c.bar);
    }
}
} // namespace
