/*
 * Runs small coroutines on a scheduler and checks when each part of them executes. The routines
 * append marks to a shared trace, and the scenario helper puts a bar in front of each Update, so a
 * single string shows both the order within a step and the step itself. Unless told otherwise,
 * Schedule runs a routine's first part before it returns, which is why marks appear ahead of the
 * first bar. Guards inside some frames leave a mark on destruction, which makes the freeing of
 * frames visible too.
 */
#include "engine/core/log.h"
#include "framework/scheduling/scheduler.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Corvane::Scheduling::IRoutine;
using Corvane::Scheduling::Routine;
using Corvane::Scheduling::Scheduler;

// What the routines did, in order; "|" marks each Update.
struct Trace
{
    std::string text;
    void Add(const std::string& entry) { text += text.empty() ? entry : " " + entry; }
};

// Writes when the frame that holds it is destroyed, so tests see frames being freed.
struct FrameGuard
{
    Trace* trace;
    std::string name;
    // Writes through a raw pointer at destruction time, so the trace must outlive every frame that
    // holds a guard.
    ~FrameGuard() { trace->Add(name + "~"); }
};

// The name is taken by value so that the coroutine frame owns it across yields; the trace is a
// reference and must outlive the routine. With 2 steps it writes a0, a1 and, on a third advance,
// a-end.
Routine Counting(Trace& trace, std::string name, int steps)
{
    for (int i = 0; i < steps; ++i)
    {
        trace.Add(name + std::to_string(i));
        co_yield nullptr;
    }
    trace.Add(name + "-end");
}

Routine Inner(Trace& trace)
{
    trace.Add("i0");
    co_yield nullptr;
    trace.Add("i1");
    co_yield nullptr;
    trace.Add("i2");
}

Routine Outer(Trace& trace)
{
    trace.Add("o-start");
    co_yield Inner(trace);
    trace.Add("o-after");
    co_yield nullptr;
    trace.Add("o-end");
}

Routine Ended(Trace& trace)
{
    trace.Add("e");
    co_return;
}

// Ended is run to its end by hand before it is yielded. Nothing is left in it to advance, so the
// scheduler must come straight back here, giving "e before after" with no step between.
Routine YieldsEnded(Trace& trace)
{
    Routine ended = Ended(trace);
    ended.Update();
    trace.Add("before");
    co_yield std::move(ended);
    trace.Add("after");
    co_yield nullptr;
}

// Deep(15) makes 16 nested routines, for depths 15 down to 0. The innermost yields once; on the
// next advance it returns and the chain unwinds within that same step up to the outermost, the one
// that writes top-resumed.
Routine Deep(Trace& trace, int depth)
{
    if (depth == 0)
    {
        trace.Add("bottom");
        co_yield nullptr;
        co_return;
    }
    co_yield Deep(trace, depth - 1);
    if (depth == 15)
    {
        trace.Add("top-resumed");
    }
}

// The throw comes on the second advance, so it happens inside Update and not inside Schedule.
Routine Throwing(Trace& trace)
{
    FrameGuard guard{&trace, "t"};
    trace.Add("t0");
    co_yield nullptr;
    throw std::runtime_error("ore bin overflow");
}

Routine ThrowsNested(Trace& trace)
{
    FrameGuard guard{&trace, "n"};
    co_yield Throwing(trace);
    trace.Add("never");
}

Routine Guarded(Trace& trace, std::string name)
{
    FrameGuard guard{&trace, name};
    for (int i = 0;; ++i)
    {
        trace.Add(name + std::to_string(i));
        co_yield nullptr;
    }
}

Routine GuardedOuter(Trace& trace)
{
    FrameGuard guard{&trace, "outer"};
    co_yield Guarded(trace, "inner");
}

Routine StopsItself(Trace& trace, IRoutine** self)
{
    FrameGuard guard{&trace, "s"};
    trace.Add("s0");
    // This yield has to come before self is used: the first part runs inside Schedule, when the
    // caller hasn't yet received the handle and *self is still null.
    co_yield nullptr;
    (*self)->Stop();
    // Stop doesn't cut off the part that is running: this mark is still written, and the frame is
    // freed once the next yield hands control back.
    trace.Add("s1-after-stop");
    co_yield nullptr;
    trace.Add("never");
}

Routine SchedulesAnother(Trace& trace, Scheduler& scheduler)
{
    trace.Add("p0");
    co_yield nullptr;
    scheduler.Schedule(Counting(trace, "late", 3));
    trace.Add("p1");
    co_yield nullptr;
    trace.Add("p2");
    co_yield nullptr;
}

void Step(Scheduler& scheduler, Trace& trace, int count = 1)
{
    for (int i = 0; i < count; ++i)
    {
        trace.Add("|");
        scheduler.Update();
    }
}

struct ScenarioCase
{
    std::string name;
    std::function<void(Scheduler&, Trace&)> run;
    std::string expected;
};

TEST(SchedulerTest, StepOrderAndNesting)
{
    const std::vector<ScenarioCase> cases = {
        {"newest batch first, each batch in scheduling order",
         [](Scheduler& s, Trace& t)
         {
             // Routines scheduled between two steps form a batch. a, b and c are one, d is the
             // next, so the second step starts with d1 and then goes through a2 b2 c2 in the order
             // they were scheduled.
             s.Schedule(Counting(t, "a", 5));
             s.Schedule(Counting(t, "b", 5));
             s.Schedule(Counting(t, "c", 5));
             Step(s, t);
             s.Schedule(Counting(t, "d", 5));
             Step(s, t);
         },
         "a0 b0 c0 | a1 b1 c1 d0 | d1 a2 b2 c2"},
        {"not run immediately: first part waits for the step",
         [](Scheduler& s, Trace& t)
         {
             s.Schedule(Counting(t, "a", 2), false);
             Step(s, t, 2);
         },
         "| a0 | a1"},
        {"nested routine starts and ends within the outer's steps",
         [](Scheduler& s, Trace& t)
         {
             s.Schedule(Outer(t));
             Step(s, t, 3);
         },
         "o-start i0 | i1 | i2 o-after | o-end"},
        {"yielding an ended routine continues in the same advance",
         [](Scheduler& s, Trace& t)
         {
             s.Schedule(YieldsEnded(t));
             Step(s, t);
         },
         "e before after |"},
        {"nesting deeper than the stack's capacity",
         [](Scheduler& s, Trace& t)
         {
             s.Schedule(Deep(t, 15));
             Step(s, t);
         },
         "bottom | top-resumed"},
        {"routine scheduled during a step runs its first part at once, then first in the next step",
         [](Scheduler& s, Trace& t)
         {
             s.Schedule(Counting(t, "old", 5));
             Step(s, t);
             // Scheduled last, so it walks ahead of old. In its second part it schedules late,
             // whose first part runs inside that call: late0 comes before p1, and from the next
             // step late leads.
             s.Schedule(SchedulesAnother(t, s));
             Step(s, t, 2);
         },
         "old0 | old1 p0 | late0 p1 old2 | late1 p2 old3"},
        {"a throwing routine is ended and the others of the step still run",
         [](Scheduler& s, Trace& t)
         {
             s.Schedule(Counting(t, "a", 3));
             s.Schedule(Throwing(t));
             s.Schedule(Counting(t, "c", 3));
             Step(s, t, 2);
         },
         "a0 t0 c0 | a1 t~ c1 | a2 c2"},
        {"a throw inside a nested routine frees the whole chain",
         [](Scheduler& s, Trace& t)
         {
             s.Schedule(ThrowsNested(t));
             Step(s, t, 2);
         },
         "t0 | t~ n~ |"},
        {"stopping from outside frees the nested frames and skips every later step",
         [](Scheduler& s, Trace& t)
         {
             // The expected text also fixes the order of release: the outer frame first, then the
             // inner.
             IRoutine* routine = s.Schedule(GuardedOuter(t));
             Step(s, t);
             routine->Stop();
             t.Add("stopped");
             Step(s, t);
         },
         "inner0 | inner1 outer~ inner~ stopped |"},
        {"stopping itself ends the routine when its step returns",
         [](Scheduler& s, Trace& t)
         {
             IRoutine* self = nullptr;
             self = s.Schedule(StopsItself(t, &self));
             s.Schedule(Counting(t, "b", 3));
             Step(s, t, 2);
         },
         "s0 b0 | s1-after-stop s~ b1 | b2"},
    };
    for (const ScenarioCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        // Declared outside the scheduler's block, since guards in frames freed along with the
        // scheduler write to it.
        Trace trace;
        {
            Scheduler scheduler(100);
            c.run(scheduler, trace);
        }
        // Frames still held when the scheduler goes are freed with it; cut those off.
        std::string seen = trace.text.substr(0, c.expected.size());
        // A trace shorter than expected still fails, because substr then returns just what is
        // there.
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(SchedulerTest, FailingRoutineIsLoggedWithItsMessage)
{
    engine::LogCapture capture;
    Trace trace;
    Scheduler scheduler(4);
    scheduler.Schedule(Throwing(trace));
    scheduler.Update();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "ore bin overflow"));
    scheduler.Update();
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(SchedulerTest, CountHoldsRoutinesUntilTheStepThatFindsThemDone)
{
    Trace trace;
    Scheduler scheduler(4);
    scheduler.Schedule(Ended(trace));
    EXPECT_EQ(scheduler.Count(), 1u) << "ended inside Schedule, still held";
    IRoutine* stopped = scheduler.Schedule(Counting(trace, "x", 9));
    // Stopping marks the routine done but leaves it counted, like the one that ended by itself;
    // the next Update drops both. x was advanced once, inside Schedule, hence x0 and no x1.
    stopped->Stop();
    EXPECT_TRUE(stopped->IsDone());
    EXPECT_EQ(scheduler.Count(), 2u);
    scheduler.Update();
    EXPECT_EQ(scheduler.Count(), 0u);
    EXPECT_EQ(trace.text, "e x0");
}

TEST(SchedulerTest, StepCountCountsEveryUpdateAndWraps)
{
    Scheduler scheduler(0);
    scheduler.Update();
    scheduler.Update();
    EXPECT_EQ(scheduler.StepCount(), 2u);
    // The largest 32-bit unsigned value; one more step brings the count round to 0.
    scheduler.SetStepCount(4294967295u);
    scheduler.Update();
    EXPECT_EQ(scheduler.StepCount(), 0u);
}

TEST(SchedulerTest, StacksComeFromThePoolAndReturnToIt)
{
    Trace trace;
    // The pool starts with one stack. a takes it, b gets a new one, and both go back when their
    // routines end, so the pool grows to 2; c then takes one and leaves 1.
    Scheduler scheduler(1);
    scheduler.Schedule(Counting(trace, "a", 1));
    EXPECT_EQ(scheduler.UnusedStackCount(), 0u);
    scheduler.Schedule(Counting(trace, "b", 1)); // pool exhausted: a fresh stack
    scheduler.Update();                          // both end
    EXPECT_EQ(scheduler.UnusedStackCount(), 2u);
    scheduler.Schedule(Counting(trace, "c", 1));
    EXPECT_EQ(scheduler.UnusedStackCount(), 1u);
}

TEST(SchedulerTest, HandleStaysValidWhileManyMoreRoutinesAreScheduled)
{
    // Enough routines to make every list and the routine storage grow several times after the handle was given.
    Trace trace;
    Scheduler scheduler(4);
    IRoutine* first = scheduler.Schedule(Guarded(trace, "g"));
    std::vector<IRoutine*> others;
    for (int i = 0; i < 300; ++i)
    {
        // Empty names make these routines write bare numbers, so a g in the trace can come from
        // the first routine alone. Updates happen at i = 0, 100 and 200, which take it from g0 to
        // g3.
        others.push_back(scheduler.Schedule(Counting(trace, "", 1000)));
        if (i % 100 == 0)
        {
            scheduler.Update();
        }
    }
    EXPECT_FALSE(first->IsDone());
    first->Stop();
    EXPECT_TRUE(first->IsDone());
    EXPECT_NE(trace.text.find("g~"), std::string::npos) << "stopping through the handle frees the routine's frame";
    ASSERT_NE(trace.text.find("g3"), std::string::npos) << "stepped by the three updates before the stop";
    scheduler.Update();
    EXPECT_EQ(scheduler.Count(), 300u);
    EXPECT_EQ(trace.text.find("g4"), std::string::npos) << "a stopped routine is not advanced again";
    for (IRoutine* other : others)
    {
        EXPECT_FALSE(other->IsDone());
    }
}

TEST(SchedulerTest, UpdateFromInsideAStepIsRefused)
{
    engine::LogCapture capture;
    Scheduler scheduler(1);
    auto reenter = [](Scheduler& s) -> Routine
    {
        // Without this yield the nested Update would run inside Schedule, which executes the first
        // part, and not inside a step.
        co_yield nullptr;
        s.Update();
    };
    scheduler.Schedule(reenter(scheduler));
    scheduler.Update();
    // The refusal ends the offending routine like any other failure; the outer step is not counted twice.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "from inside a step"));
    EXPECT_EQ(scheduler.StepCount(), 1u);
    EXPECT_EQ(scheduler.Count(), 0u);
}
} // namespace
