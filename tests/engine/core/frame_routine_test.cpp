/*
 * Starts coroutines on nodes and components, steps the engine, and checks in which frame each one
 * goes on and when its frame is freed. The routines report through a Probe passed by reference:
 * the frame number after a wait, a step count, and a flag set by a guard inside the coroutine.
 * Step counts include the first step, which runs inside StartRoutine before any engine frame. The
 * tests then end routines in different ways, by handle, owner, exception or teardown, and check
 * that no further step runs.
 */
#include "engine/core/engine.h"
#include "engine/core/frame_routine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
using engine::FrameRoutine;
using engine::Node;

// What the routines below report; lives longer than the driver.
struct Probe
{
    // Has to be set before a routine reaches Mark, which reads it without a null check.
    const engine::Time* time = nullptr;
    std::int64_t resumedAt = -1; // frame in which the code after the wait ran
    int counter = 0;
    int steps = 0;
    bool after = false;
    bool frameFreed = false;
    bool flag = false;
    // Lets a routine stop itself; the test fills it in once StartRoutine has returned.
    engine::RoutineHandle self;
    void Mark() { resumedAt = time->FrameCount(); }
};

// Sets a flag when the coroutine frame it lives in is destroyed.
struct FreedGuard
{
    // Points outside the coroutine, because the result is read after the frame is gone. The target
    // has to outlive the routine.
    bool* freed;
    ~FreedGuard() { *freed = true; }
};

// A wait that is polled: the awaiting routine goes on once IsDone returns true, and whoever owns
// the flag decides when.
struct Flag : engine::IFrameWait
{
    bool done = false;
    bool IsDone() const override { return done; }
};

FrameRoutine AfterNextFrame(Probe& probe)
{
    co_await engine::NextFrame();
    probe.Mark();
}

FrameRoutine AfterSeconds(Probe& probe, double seconds)
{
    co_await engine::WaitSeconds(seconds);
    probe.Mark();
}

FrameRoutine AfterRealSeconds(Probe& probe, double seconds)
{
    co_await engine::WaitRealSeconds(seconds);
    probe.Mark();
}

FrameRoutine AfterCounterReaches(Probe& probe, int target)
{
    // Both captures stay valid while suspended: the probe belongs to the test, and the target is
    // copied into the predicate.
    co_await engine::WaitUntil([&probe, target] { return probe.counter >= target; });
    probe.Mark();
}

FrameRoutine AfterFlag(Probe& probe, const Flag& flag)
{
    co_await flag;
    probe.Mark();
}

// With a count of 0 the loop never suspends, so the routine ends within its first step.
FrameRoutine Frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        co_await engine::NextFrame();
    }
}

FrameRoutine AfterNested(Probe& probe, int childFrames)
{
    // The outer routine stays suspended until the child ends, then goes on in that same frame
    // without waiting for another.
    co_await Frames(childFrames);
    probe.Mark();
}

// Counts before it waits, so steps is 1 right after the start and 1 + n after n frames. The loop
// never ends by itself, so the guard fires only when the routine is stopped or torn down.
FrameRoutine CountForever(Probe& probe)
{
    FreedGuard guard{&probe.frameFreed};
    for (;;)
    {
        ++probe.steps;
        co_await engine::NextFrame();
    }
}

// Adds an outer coroutine around the loop, so that stopping it has to free two frames.
FrameRoutine NestedForever(Probe& probe) { co_await CountForever(probe); }

// Gives each test a booted scene with one node, "Host", and a driver that advances 0.25 s a step.
// The hook makes the counter match the frame number and raises the flag in frame 2.
class RoutineTest : public ::testing::Test
{
protected:
    RoutineTest()
    {
        driver.Boot([](engine::Scene& scene) { scene.CreateNode("Host"); });
        probe.time = &driver.GetEngine().GetTime();
        // Counts frames before Update, so WaitUntil sees counter == frame number.
        driver.GetEngine().AddFrameHook(engine::FramePhase::BeforeUpdate,
                                        [this](engine::Engine&)
                                        {
                                            ++probe.counter;
                                            if (probe.counter == 2)
                                            {
                                                flag.done = true;
                                            }
                                        });
    }
    Node& Host() { return driver.Get("Host"); }

    // Probes and flag outlive the driver: its teardown frees routine frames that write to them.
    Probe probe;
    Probe other;
    Flag flag;
    engine::testing::Driver driver{0.25};
};

TEST_F(RoutineTest, EachWaitResumesInTheExpectedFrame)
{
    struct Case
    {
        const char* name;
        float timeScale;
        // Builds the routine late, because each case has its own probe and flag to bind to.
        std::function<FrameRoutine(Probe&, const Flag&)> make;
        std::int64_t expectedFrame; // -1: not within the frames stepped
    };
    // Expected frames follow from 0.25 s steps. One second takes 1.0 / 0.25 = 4 frames, or 2 at
    // double speed, where a step counts as 0.5 s. At scale 0 scaled time stands still while real
    // time still needs 4 frames. Frame 0 means the code after the wait ran inside StartRoutine,
    // before any step.
    const Case cases[] = {
        {"next frame", 1.0f, [](Probe& p, const Flag&) { return AfterNextFrame(p); }, 1},
        {"scaled seconds", 1.0f, [](Probe& p, const Flag&) { return AfterSeconds(p, 1.0); }, 4},
        {"zero seconds still waits a frame", 1.0f, [](Probe& p, const Flag&) { return AfterSeconds(p, 0.0); }, 1},
        {"scaled seconds at double speed", 2.0f, [](Probe& p, const Flag&) { return AfterSeconds(p, 1.0); }, 2},
        {"scaled seconds stall at time scale 0", 0.0f, [](Probe& p, const Flag&) { return AfterSeconds(p, 1.0); }, -1},
        {"real seconds run at time scale 0", 0.0f, [](Probe& p, const Flag&) { return AfterRealSeconds(p, 1.0); }, 4},
        {"condition met later", 1.0f, [](Probe& p, const Flag&) { return AfterCounterReaches(p, 3); }, 3},
        {"condition already met goes on at once", 1.0f, [](Probe& p, const Flag&) { return AfterCounterReaches(p, 0); },
         0},
        {"frame wait object", 1.0f, [](Probe& p, const Flag& f) { return AfterFlag(p, f); }, 2},
        {"nested routine: goes on in the frame it ends", 1.0f, [](Probe& p, const Flag&) { return AfterNested(p, 2); },
         2},
        {"nested routine ending in its first step", 1.0f, [](Probe& p, const Flag&) { return AfterNested(p, 0); }, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        engine::testing::Driver local(0.25);
        Node* host = nullptr;
        local.Boot([&](engine::Scene& scene) { host = &scene.CreateNode("Host"); });
        Probe p;
        Flag f;
        p.time = &local.GetEngine().GetTime();
        local.GetEngine().AddFrameHook(engine::FramePhase::BeforeUpdate,
                                       [&](engine::Engine&)
                                       {
                                           // Runs before Update, so a condition on the counter
                                           // sees the current frame's number: a target of 3 is met
                                           // in frame 3, and the flag is up from frame 2 on.
                                           ++p.counter;
                                           f.done = p.counter >= 2;
                                       });
        local.GetEngine().GetTime().SetTimeScale(test.timeScale);
        engine::RoutineHandle handle = host->StartRoutine(test.make(p, f));
        // Twice the longest expected wait, so a routine that has not resumed by now counts as
        // stalled.
        local.Step(8);
        EXPECT_EQ(p.resumedAt, test.expectedFrame);
        // A routine that resumed has also ended, so only the stalled case still has a running
        // handle.
        EXPECT_EQ(handle.IsRunning(), test.expectedFrame < 0);
    }
}

FrameRoutine StopsItself(Probe& probe)
{
    for (;;)
    {
        co_await engine::NextFrame();
        if (++probe.steps == 2)
        {
            // Stopping from inside does not cut the running step short. The code goes on to the
            // next co_await and never returns from it, so after stays false.
            probe.self.Stop();
            co_await engine::NextFrame();
            probe.after = true;
        }
    }
}

TEST_F(RoutineTest, StopByHandleFromOutsideAndFromInside)
{
    engine::RoutineHandle handle = Host().StartRoutine(CountForever(probe));
    EXPECT_EQ(probe.steps, 1) << "the first step runs inside StartRoutine";
    driver.Step(2);
    // Steps stand at 3 here: one from the start and two from the frames. Stopping a suspended
    // routine frees its frame at once, without waiting for the next step.
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(probe.frameFreed);
    driver.Step(2);
    EXPECT_EQ(probe.steps, 3);

    Probe inner;
    // The handle is stored only after the first step has run. That is early enough, because the
    // routine first reads it in frame 2.
    inner.self = Host().StartRoutine(StopsItself(inner));
    driver.Step(4);
    EXPECT_EQ(inner.steps, 2);
    EXPECT_FALSE(inner.after) << "nothing after the next co_await runs once stopped";
    EXPECT_FALSE(inner.self.IsRunning());
}

// Each case ends the routine through its owner instead of its handle. The checks cover the outer
// routine and the child it awaits, then try to bring the routine back by reactivating the nodes.
TEST_F(RoutineTest, RoutinesStopWhenTheirOwnerGoesAway)
{
    struct Case
    {
        const char* name;
        std::function<void(Node& host, engine::Component& owner)> end;
    };
    const Case cases[] = {
        {"node deactivated", [](Node& host, engine::Component&) { host.SetActive(false); }},
        {"parent deactivated", [](Node& host, engine::Component&) { host.Parent()->SetActive(false); }},
        {"node destroyed", [](Node& host, engine::Component&) { engine::Destroy(host); }},
        {"owning component destroyed", [](Node&, engine::Component& owner) { engine::Destroy(owner); }},
        {"stop all of the node", [](Node& host, engine::Component&) { host.StopAllRoutines(); }},
    };
    struct Owner : engine::Component
    {
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Declared before the driver, because the guard in the routine writes to it when the frame
        // is freed, at teardown at the latest.
        Probe p;
        engine::testing::Driver local;
        Node* host = nullptr;
        local.Boot([&](engine::Scene& scene) { host = &scene.CreateNode("Parent").AddChild("Host"); });
        auto& owner = host->AddComponent<Owner>();
        // Started by the component rather than the node, so destroying the component alone has to
        // end it too.
        engine::RoutineHandle handle = owner.StartRoutine(NestedForever(p));
        local.Step(2);
        test.end(*host, owner);
        // Destroy takes effect at the end of a frame, so those cases need a step before the
        // routine can be checked.
        local.Step(3);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_TRUE(p.frameFreed) << "the nested routine's frame is freed with the outer one";
        EXPECT_LE(p.steps, 3) << "no steps once the end was requested";
        // Looks the nodes up again, since the host pointer dangles in the case that destroyed the
        // node.
        if (Node* parent = local.Find("Parent"))
        {
            parent->SetActive(true);
            if (Node* still = local.Find("Parent/Host"))
            {
                still->SetActive(true);
            }
        }
        local.Step(2);
        EXPECT_LE(p.steps, 3) << "reactivation does not resume a stopped routine";
    }
}

// Several routines on one node: ending them all must not skip any while the list shrinks.
TEST_F(RoutineTest, EveryRoutineOfANodeEndsWhenAllAreStopped)
{
    struct Owner : engine::Component
    {
    };
    struct Case
    {
        const char* name;
        std::function<void(engine::testing::Driver& driver, Node& host, Owner& owner)> end;
    };
    const Case cases[] = {
        {"stop all of the node", [](engine::testing::Driver&, Node& host, Owner&) { host.StopAllRoutines(); }},
        {"stop all of the component", [](engine::testing::Driver&, Node&, Owner& owner) { owner.StopAllRoutines(); }},
        // The driver goes at the end of the block, in the same gap between frames.
        {"scene torn down before the next frame", [](engine::testing::Driver&, Node&, Owner&) {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Outlives the block below, so the guards can still write when the driver's teardown is
        // what ends the routines.
        Probe probes[5];
        {
            engine::testing::Driver local;
            Node* host = nullptr;
            local.Boot([&](engine::Scene& scene) { host = &scene.CreateNode("Host"); });
            auto& owner = host->AddComponent<Owner>();
            for (Probe& p : probes)
            {
                owner.StartRoutine(CountForever(p));
            }
            test.end(local, *host, owner);
        }
        for (std::size_t i = 0; i < std::size(probes); ++i)
        {
            EXPECT_TRUE(probes[i].frameFreed) << "routine " << i << " was never ended";
        }
    }
}

// Both routines run on the same node, but one was started by a component and the other by the node
// itself. Stopping the component's routines has to leave the node's own one running.
TEST_F(RoutineTest, StoppingOneRoutineOfANodeLeavesTheOthers)
{
    struct Owner : engine::Component
    {
    };
    auto& owner = Host().AddComponent<Owner>();
    owner.StartRoutine(CountForever(probe));
    engine::RoutineHandle kept = Host().StartRoutine(CountForever(other));
    owner.StopAllRoutines();
    driver.Step(2);
    // The stopped routine keeps its single step from the start; the other adds two frames to reach
    // 3.
    EXPECT_EQ(probe.steps, 1);
    EXPECT_EQ(other.steps, 3);
    EXPECT_TRUE(kept.IsRunning());
}

FrameRoutine ThrowsAfterAFrame(Probe& probe)
{
    co_await engine::NextFrame();
    ++probe.steps;
    throw std::runtime_error("routine failed");
}

FrameRoutine AwaitsAThrowingChild(Probe& probe)
{
    // The child's exception ends this routine as well, so the line after the wait is not reached.
    co_await ThrowsAfterAFrame(probe);
    probe.after = true;
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine)
{
    Probe& bystander = other;
    engine::RoutineHandle failing = Host().StartRoutine(AwaitsAThrowingChild(probe));
    engine::RoutineHandle running = Host().StartRoutine(CountForever(bystander));
    // The child throws in frame 1. The other routine still gets all three frames, which with its
    // first step makes 4.
    driver.Step(3);
    EXPECT_EQ(probe.steps, 1);
    EXPECT_FALSE(probe.after) << "the routine awaiting the failed one ends too";
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(driver.Log().Contains(engine::LogLevel::Error, "routine failed"));
    EXPECT_TRUE(running.IsRunning());
    EXPECT_EQ(bystander.steps, 4);
}

TEST_F(RoutineTest, StartingOnAnInactiveNodeLogsAndDoesNotRun)
{
    Host().SetActive(false);
    // The call does not throw: it logs an error and returns a handle that is not running, without
    // executing even the first step.
    engine::RoutineHandle handle = Host().StartRoutine(CountForever(probe));
    EXPECT_EQ(probe.steps, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(driver.Log().Contains(engine::LogLevel::Error, "not active"));
}

TEST_F(RoutineTest, FirstStepRunsInsideStartOfTheComponentThatStartsIt)
{
    struct Starter : engine::Component
    {
        // Set after AddComponent returns, which is early enough because Start waits for the next
        // frame.
        Probe* probe = nullptr;
        int stepsSeenAtEndOfStart = -1;
        void Start() override
        {
            StartRoutine(CountForever(*probe));
            // Read right after the call, to show that the step ran before StartRoutine returned.
            // The initial -1 would reveal a Start that never ran.
            stepsSeenAtEndOfStart = probe->steps;
        }
    };
    auto& starter = Host().AddComponent<Starter>();
    starter.probe = &probe;
    driver.Step();
    EXPECT_EQ(starter.stepsSeenAtEndOfStart, 1);
    EXPECT_EQ(probe.steps, 1) << "started during the frame: next step in the next frame";
    driver.Step();
    EXPECT_EQ(probe.steps, 2);
}
} // namespace
