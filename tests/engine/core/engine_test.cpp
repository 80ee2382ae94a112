/*
 * Steps an engine through a test driver and compares a shared journal of strings with the exact
 * order expected. Recorders, frame hooks, a posted call and a routine append to the same journal,
 * so one comparison shows how they interleave within a frame. Further tests change the hooks while
 * a phase runs, look services up by type, compare scaled with unscaled time and check build
 * constants. Frames advance only when a test calls Step.
 */
#include "engine/core/application_info.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/frame_routine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"
#include "recorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
using coretest::Journal;
using coretest::Recorder;

// The first step runs inside StartRoutine and stops at the co_await without writing, so each entry
// stands for one later frame.
engine::FrameRoutine NoteEachFrame(Journal& journal)
{
    for (;;)
    {
        co_await engine::NextFrame();
        journal.push_back("routine");
    }
}

TEST(EngineTest, AFrameRunsItsStepsInTheDocumentedOrder)
{
    // Declared before the driver so that it is destroyed after it; a recorder still alive at
    // teardown writes to it.
    Journal journal;
    engine::testing::Driver driver;
    engine::Engine& engine = driver.GetEngine();
    driver.Boot(
        [&](engine::Scene& scene)
        {
            scene.CreateNode("A").AddComponent<Recorder>(journal, "A");
            scene.CreateNode("Doomed").AddComponent<Recorder>(journal, "D");
        });
    Recorder& a = *driver.Get("A").GetComponent<Recorder>();
    // A's LateUpdate comes before D's turn, so D.LateUpdate never appears. D's OnDisable and
    // OnDestroy follow in the same frame, ahead of the AfterLateUpdate hooks.
    a.On("LateUpdate", [&driver](Recorder&) { engine::Destroy(driver.Get("Doomed")); });
    // Drops the Awake and OnEnable entries written during Boot, so that only the frame is
    // compared.
    journal.clear();
    driver.Get("A").StartRoutine(NoteEachFrame(journal));
    engine.Dispatcher().Post([&] { journal.push_back("posted"); });
    // The hooks are added from the last phase to the first, and order 2 before order 1, so a
    // matching journal proves that phase and order number decide, not registration.
    engine.AddFrameHook(engine::FramePhase::EndOfFrame, [&](engine::Engine&) { journal.push_back("end"); });
    engine.AddFrameHook(engine::FramePhase::AfterLateUpdate, [&](engine::Engine&) { journal.push_back("render"); });
    engine.AddFrameHook(engine::FramePhase::AfterUpdate, [&](engine::Engine&) { journal.push_back("tweens"); });
    engine.AddFrameHook(
        engine::FramePhase::BeforeUpdate, [&](engine::Engine&) { journal.push_back("input 2"); }, 2);
    engine.AddFrameHook(
        engine::FramePhase::BeforeUpdate, [&](engine::Engine&) { journal.push_back("input 1"); }, 1);
    driver.Step();
    EXPECT_EQ(journal, (Journal{"posted", "input 1", "input 2", "A.Start", "D.Start", "A.Update", "D.Update", "routine",
                                "tweens", "A.LateUpdate", "D.OnDisable", "D.OnDestroy", "render", "end"}));
}

TEST(EngineTest, HooksAddedOrRemovedDuringAPhaseTakeEffectSafely)
{
    engine::testing::Driver driver;
    engine::Engine& engine = driver.GetEngine();
    Journal journal;
    // The hook captures this by reference and reads it only when it runs, after the assignment
    // below has stored the id.
    engine::Engine::HookId self = 0;
    self = engine.AddFrameHook(engine::FramePhase::AfterUpdate,
                               [&](engine::Engine& e)
                               {
                                   journal.push_back("once");
                                   e.RemoveFrameHook(self);
                                   e.AddFrameHook(engine::FramePhase::AfterUpdate,
                                                  [&](engine::Engine&) { journal.push_back("added"); });
                               });
    engine.AddFrameHook(engine::FramePhase::AfterUpdate,
                        [&](engine::Engine& e)
                        {
                            try
                            {
                                e.Frame(0.1);
                            }
                            catch (const engine::InvalidOperationError&)
                            {
                                journal.push_back("nested frame refused");
                            }
                        });
    driver.Step(2);
    // Frame 1 gives the first two entries, since a hook added during a phase waits for the next
    // frame. Frame 2 has lost the removed hook and gives the refusal, then the added one.
    EXPECT_EQ(journal, (Journal{"once", "nested frame refused", "nested frame refused", "added"}));
}

struct IRenderer
{
    virtual ~IRenderer() = default;
    virtual std::string Kind() const = 0;
};
struct NullRenderer : IRenderer
{
    std::string Kind() const override { return "null"; }
};

TEST(EngineTest, ServicesAreFoundByTheTypeTheyWereRegisteredAs)
{
    engine::testing::Driver driver;
    engine::Engine& engine = driver.GetEngine();
    EXPECT_EQ(engine.Get<IRenderer>(), nullptr);
    EXPECT_THROW(engine.Require<IRenderer>(), engine::MissingKeyError);
    NullRenderer renderer;
    // The renderer is a local, so Set must not take ownership; Emplace below receives a unique_ptr
    // instead.
    engine.Set<IRenderer>(&renderer);
    EXPECT_EQ(engine.Require<IRenderer>().Kind(), "null");
    EXPECT_EQ(engine.Get<NullRenderer>(), nullptr) << "registered as the interface only";
    engine.Emplace<NullRenderer>(std::make_unique<NullRenderer>());
    EXPECT_NE(engine.Get<NullRenderer>(), nullptr);
    // Null empties the slot, so the engine holds no pointer to the local when it goes out of
    // scope, which happens before the driver does.
    engine.Set<IRenderer>(nullptr);
    EXPECT_EQ(engine.Get<IRenderer>(), nullptr);
}

TEST(EngineTest, TimeScalesTheDeltaAndRefusesNegativeScales)
{
    engine::testing::Driver driver(0.5);
    engine::Time& time = driver.GetEngine().GetTime();
    time.SetTimeScale(0.5f);
    driver.Step(2);
    // At scale 0.5 each 0.5 s step counts as 0.25 s, so two frames add up to 0.5 s scaled and 1.0
    // s unscaled.
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.5f);
    EXPECT_DOUBLE_EQ(time.TimeSinceStart(), 0.5);
    EXPECT_DOUBLE_EQ(time.UnscaledTimeSinceStart(), 1.0);
    EXPECT_EQ(time.FrameCount(), 2);
    EXPECT_THROW(time.SetTimeScale(-1.0f), engine::InvalidArgumentError);
    // NaN compares false with every number, so a plain check for values below zero would let it
    // through.
    EXPECT_THROW(time.SetTimeScale(std::numeric_limits<float>::quiet_NaN()), engine::InvalidArgumentError);
    EXPECT_EQ(time.TimeScale(), 0.5f);
}

TEST(EngineTest, BuildFactsComeFromTheBuild)
{
    EXPECT_EQ(engine::ApplicationVersion(), OREBIT_VERSION);
#ifdef OREBIT_DEVELOPMENT_BUILD
    EXPECT_TRUE(engine::IsDevelopmentBuild());
#else
    EXPECT_FALSE(engine::IsDevelopmentBuild());
#endif
}
} // namespace
