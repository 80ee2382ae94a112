#include "engine/core/time.h"
#include "framework/scheduling/scheduler.h"
#include "framework/scheduling/wait_for_time.h"

#include <gtest/gtest.h>

namespace
{
using Corvane::Scheduling::Routine;
using Corvane::Scheduling::Scheduler;
using Corvane::Scheduling::WaitForTime;

Routine WaitThenMark(float seconds, const engine::Time& time, int& doneAtStep, const Scheduler& scheduler)
{
    co_yield WaitForTime(seconds, time);
    doneAtStep = static_cast<int>(scheduler.StepCount());
}

TEST(WaitForTimeTest, FirstAdvanceAlwaysWaitsThenWaitsWhileTimeRemains)
{
    struct Case
    {
        float seconds;
        double frame;
        int doneAtStep;
    };
    const Case cases[] = {
        {0.25f, 0.1, 2}, // 0.15 after the first advance, 0.05 after step 1, gone in step 2
        {0.0f, 0.1, 1},  // nothing to wait, but the first advance still waits
        {1.0f, 0.0, -1}, // no time passes: still waiting after every step
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        engine::Time time;
        time.BeginFrame(c.frame);
        Scheduler scheduler(2);
        int doneAtStep = -1;
        scheduler.Schedule(WaitThenMark(c.seconds, time, doneAtStep, scheduler));
        for (int step = 0; step < 4; ++step)
        {
            scheduler.Update();
        }
        EXPECT_EQ(doneAtStep, c.doneAtStep);
    }
}
} // namespace
