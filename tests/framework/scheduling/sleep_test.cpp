/*
 * Checks routines that yield a Sleep and are passed over until their wake step, and the ways to
 * resume them earlier. A resumed sleeper asks the scheduler whether it is catching up: if so it
 * accounts for the steps up to Through() and yields again, otherwise it takes its normal turn at
 * Now(). CatchUp leaves the wake step alone, while WakeAll also brings the next turn forward. The
 * trace tells the two kinds of resume apart by their marks.
 */
#include "framework/scheduling/scheduler.h"
#include "framework/scheduling/watched.h"
#include "framework/services/service_locator.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{
using Corvane::Scheduling::IScheduler;
using Corvane::Scheduling::Routine;
using Corvane::Scheduling::Scheduler;
using Corvane::Scheduling::Sleep;

struct Trace
{
    std::string text;
    void Add(const std::string& entry) { text += text.empty() ? entry : " " + entry; }
};

// "a@3": advanced for step 3; "a^2": resumed to catch up through step 2.
Routine Sleeper(Trace& trace, const IScheduler& scheduler, std::string name, std::uint64_t steps, int advances)
{
    for (int i = 0; i < advances; ++i)
    {
        trace.Add(name + "@" + std::to_string(scheduler.Now()));
        co_yield Sleep{steps};
        while (scheduler.CatchingUp())
        {
            trace.Add(name + "^" + std::to_string(scheduler.Through()));
            // Yielding again during CatchUp doesn't restart the sleep: a routine that slept 5 from
            // step 0 and is caught up at step 2 still has its turn at step 5, not 7.
            co_yield Sleep{steps};
        }
    }
}

Routine Plain(Trace& trace, const IScheduler& scheduler, std::string name, std::function<void()> atStep2 = {})
{
    while (true)
    {
        trace.Add(name + "@" + std::to_string(scheduler.Now()));
        // An empty std::function tests false, and calling it would throw, so the check lets
        // callers leave the hook out.
        if (scheduler.Now() == 2 && atStep2)
        {
            atStep2();
        }
        co_yield nullptr;
    }
}

void Updates(Scheduler& scheduler, Trace& trace, int count)
{
    for (int i = 0; i < count; ++i)
    {
        trace.Add("|");
        scheduler.Update();
    }
}
} // namespace

TEST(SchedulerSleepTest, SleepersAreSkippedAndKeepTheirPlaceInTheWalk)
{
    struct Case
    {
        const char* name;
        bool sleeping;
        const char* expected;
    } cases[] = {
        {"a sleeper is advanced every third step, in its place before b", true, "a@0 b@0 | b@1 | b@2 | a@3 b@3 | b@4"},
        {"with sleeping off every routine is advanced every step", false,
         "a@0 b@0 | a@1 b@1 | a@2 b@2 | a@3 b@3 | a@4 b@4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scheduler scheduler(4);
        // With sleeping off a Sleep yield acts like a plain one, so a has a turn in each step and
        // not just at 0 and 3.
        scheduler.SetSleeping(c.sleeping);
        Trace trace;
        scheduler.Schedule(Sleeper(trace, scheduler, "a", 3, 100));
        scheduler.Schedule(Plain(trace, scheduler, "b"));
        Updates(scheduler, trace, 4);
        EXPECT_EQ(trace.text, c.expected);
    }
}

TEST(SchedulerSleepTest, CatchUpResumesOnlySleepersAndKeepsTheirWakeStep)
{
    Scheduler scheduler(4);
    Trace trace;
    scheduler.Schedule(Sleeper(trace, scheduler, "a", 5, 100));
    scheduler.Schedule(Plain(trace, scheduler, "b"));
    Updates(scheduler, trace, 2);
    trace.Add("catch");
    scheduler.CatchUp();
    Updates(scheduler, trace, 3);
    EXPECT_EQ(trace.text, "a@0 b@0 | b@1 | b@2 catch a^2 | b@3 | b@4 | a@5 b@5");
    EXPECT_FALSE(scheduler.CatchingUp());
}

TEST(SchedulerSleepTest, WakeAllCatchesUpWithTheStepsAlreadyTakenThenAdvancesAtTheNextTurn)
{
    // Walk order: c, then b (which wakes everyone at step 2), then a. c has had its turn in step 2, a has not.
    Scheduler scheduler(4);
    Trace trace;
    scheduler.Schedule(Sleeper(trace, scheduler, "c", 10, 100));
    // In step 2 the hook finds a before its turn, so a catches up through step 1 and then advances
    // as a@2. c has already had c@2, so it catches up through step 2 and advances in step 3. Both
    // then sleep for 10, leaving b alone in step 4.
    scheduler.Schedule(Plain(trace, scheduler, "b", [&] { scheduler.WakeAll(); }));
    scheduler.Schedule(Sleeper(trace, scheduler, "a", 10, 100));
    Updates(scheduler, trace, 1);
    // Outside a step: caught up through the last step, advanced in the next.
    trace.Add("wake");
    scheduler.WakeAll();
    Updates(scheduler, trace, 3);
    EXPECT_EQ(trace.text, "c@0 b@0 a@0 | b@1 wake a^1 c^1 | c@2 b@2 a^1 c^2 a@2 | c@3 b@3 | b@4");
}

TEST(SchedulerSleepTest, StoppedSleeperIsDroppedAtTheNextStepAndNeverAdvancedAgain)
{
    Scheduler scheduler(4);
    Trace trace;
    Corvane::Scheduling::IRoutine* sleeper = scheduler.Schedule(Sleeper(trace, scheduler, "a", 100, 100));
    Updates(scheduler, trace, 1);
    sleeper->Stop();
    EXPECT_EQ(scheduler.Count(), 1u);
    Updates(scheduler, trace, 1);
    EXPECT_EQ(scheduler.Count(), 0u);
    scheduler.CatchUp();
    // Takes the count to step 102, past step 100 where the sleeper would have woken, so its one
    // turn must remain the a@0 written inside Schedule.
    Updates(scheduler, trace, 100);
    EXPECT_EQ(trace.text.find("a@"), 0u);
    EXPECT_EQ(trace.text.find("a@", 1), std::string::npos);
    EXPECT_EQ(trace.text.find("a^"), std::string::npos);
}

TEST(SchedulerSleepTest, WatchedWakesTheRegisteredSchedulerOnlyWhenItsValueChanges)
{
    Corvane::Services::ServiceLocator::Reset();
    Scheduler scheduler(4);
    // The locator is shared state and receives the address of a local scheduler, so the Reset at
    // the end must run before that scheduler is destroyed.
    Corvane::Services::ServiceLocator::Instance().RegisterInstance<IScheduler>(static_cast<IScheduler*>(&scheduler));
    Trace trace;
    scheduler.Schedule(Sleeper(trace, scheduler, "a", 100, 100));
    Updates(scheduler, trace, 1);
    Corvane::Scheduling::Watched<float> rate = 2.0f;
    rate = 2.0f;
    trace.Add("same");
    // 2.0 becomes 3.0, a real change, so a catches up inside this statement and has its turn in
    // the next step. Creating the value and assigning 2.0 again left no mark.
    rate *= 1.5f;
    trace.Add("changed");
    Updates(scheduler, trace, 2);
    EXPECT_EQ(trace.text, "a@0 | same a^1 changed | a@2 |");
    EXPECT_FLOAT_EQ(rate, 3.0f);
    Corvane::Services::ServiceLocator::Reset();
}
