/*
 * Covers replays cut into slices over engine frames, and the measurements that start them. The
 * executor runs up to a fixed number of steps per frame and marks the thread as a worker
 * meanwhile, while a flag in the state tells the scene root to stand still. Focus changes and
 * quits that arrive during a replay or a pending server answer are held or finished so that no
 * time is lost or counted twice. The executor is also tested alone for its order of callbacks, its
 * step ranges and what it restores after an exception. The last test wires the real services
 * together.
 */
#include "engine/core/engine.h"
#include "engine/device/http_client.h"
#include "engine/device/local_notifications.h"
#include "engine/device/memory_settings.h"
#include "game/offline/offline_services.h"
#include "game/offline/replay_executor.h"
#include "game/offline/server_time_client.h"
#include "offline_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{
using namespace offline_test;

// The scene root's part of a frame: the session step, skipped while a replay runs.
struct SceneRootStandIn
{
    OfflineWorld* world;
    int steppedFrames = 0;
    int skippedFrames = 0;

    // Runs once per engine frame. It must not touch the scheduler while the flag is set, or a
    // normal step would land between two replayed ones and use the wrong step length.
    void Frame()
    {
        if (world->state.AdvanceTime)
        {
            ++skippedFrames;
            return;
        }
        const std::int64_t stored = world->state.DeltaTime;
        // A replay leaves the earlier frame length negated. Turning the sign gives the first
        // normal frame that length back; a value that is not negative is replaced by the fixed
        // 166,666 ticks.
        world->state.DeltaTime = stored < 0 ? -stored : 166'666;
        world->scheduler.Update();
        ++steppedFrames;
    }
};

class SlicedReplayTest : public ::testing::Test
{
protected:
    SlicedReplayTest()
    {
        world.earnings.mainThread = &mainThread;
        // With the executor in the registry, a measurement hands its replay over instead of
        // running it on the spot.
        world.services.RegisterInstance<ReplayExecutor>(&executor);
        engine.AddFrameHook(engine::FramePhase::AfterUpdate, [this](engine::Engine&) { root.Frame(); });
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            engine.Frame(1.0 / 60.0);
        }
    }

    OfflineWorld world;
    Dravik::Core::MainThread mainThread;
    engine::ManualClock frameClock;
    // The engine takes the clock above and the executor takes the engine, so these members have to
    // stay in this order.
    engine::Engine engine{frameClock};
    ReplayExecutor executor{engine, &mainThread, 5000};
    SceneRootStandIn root{&world};
};

TEST_F(SlicedReplayTest, SlicedReplayEqualsDirectSteppingAndNothingElseStepsMeanwhile)
{
    world.MeasuredAgo(2h);
    auto system = world.StartSystem();
    EXPECT_TRUE(world.state.AdvanceTime.load()) << "set before the first slice";
    EXPECT_EQ(world.earnings.steps, 0) << "a sliced replay does not run inside the measurement";

    // Rounds up: 148,998 / 5000 is 29 frames. The first 28 take 140,000 steps and the last one the
    // remaining 3999.
    const int framesNeeded = (143'999 + 4999) / 5000;
    RunFrames(framesNeeded - 1);
    EXPECT_TRUE(executor.IsRunning());
    EXPECT_EQ(world.earnings.steps, (framesNeeded - 1) * 5000);
    RunFrames(1);
    EXPECT_FALSE(executor.IsRunning());
    // The root skips 28 frames. In the 29th the replay ends before the root's hook is reached, so
    // the flag is already clear and one normal step follows.
    EXPECT_EQ(root.skippedFrames, framesNeeded - 1);
    EXPECT_EQ(root.steppedFrames, 1) << "the frame the replay ends in steps normally, with the old step length";
    EXPECT_EQ(world.earnings.stepsOnMainThread, 1) << "replayed steps must not count as the main thread";

    // The same steps taken directly.
    Earnings direct;
    Dravik::State::GameState directState;
    direct.state = &directState;
    Corvane::Scheduling::Scheduler scheduler(100);
    scheduler.Schedule(Mine(direct));
    directState.DeltaTime = OfflineSystem::StepTicks;
    for (int i = 0; i < 143'999; ++i)
    {
        scheduler.Update();
    }
    // Matches the single normal frame the root stepped after the replay; without it the direct run
    // would be one step behind.
    directState.DeltaTime = 166'666;
    scheduler.Update();
    EXPECT_EQ(world.earnings.steps, direct.steps);
    EXPECT_EQ(world.earnings.earnedTicks, direct.earnedTicks);
    // Compared exactly and not within a tolerance: both sums do the same operations in the same
    // order, so a difference in the last bit already means the steps differed.
    EXPECT_EQ(world.earnings.cash, direct.cash);
    EXPECT_TRUE(mainThread.IsMainThread());
}

TEST_F(SlicedReplayTest, FocusLostAndRegainedDuringAReplayLosesNoTimeAndNeverOverlaps)
{
    world.MeasuredAgo(100s); // 2000 steps, one frame
    auto system = world.StartSystem();
    world.clock.Advance(1s);
    world.events.Application.OnFocus(false);
    world.clock.Advance(30min);
    world.events.Application.OnFocus(true);
    // Neither the loss nor the gain may start a second replay here; both are held until the
    // running one has ended.
    EXPECT_TRUE(system->IsMeasuring());
    RunFrames(1); // first replay ends; the held focus gain measures the 30 min away
    // Exactly 2000 also shows that the root did not step in this frame: the second replay set the
    // flag again before the root's hook ran.
    EXPECT_EQ(world.earnings.steps, 2000);
    EXPECT_TRUE(executor.IsRunning());
    // 30 min are 36,000 steps, which take seven full slices and one of 1000. The frames left over
    // are stepped normally by the root and are subtracted below.
    RunFrames(10);
    EXPECT_FALSE(executor.IsRunning());
    // 1 s of play after the first measurement, then 30 min away.
    EXPECT_EQ(world.earnings.steps - root.steppedFrames, 2000 + 36'000);
    EXPECT_EQ(world.state.DeviceStartTime, world.NowTicks());
}

TEST_F(SlicedReplayTest, QuitDuringAReplayFinishesItAndRecordsPlayTime)
{
    world.MeasuredAgo(2h);
    auto system = world.StartSystem();
    // Two slices make 10,000 steps, so 133,999 are still open when the quit arrives.
    RunFrames(2);
    world.clock.Advance(2s);
    // No frame can be counted on after a quit, so the remaining steps have to run inside this
    // call.
    world.events.Application.OnQuit();
    EXPECT_FALSE(executor.IsRunning());
    EXPECT_EQ(world.earnings.steps, 143'999);
    EXPECT_FALSE(world.state.AdvanceTime.load());
    // Measured from the stamp taken at the start. Just the 2 s set by hand count, however many
    // frames or steps were run.
    EXPECT_EQ(world.state.DevicePlayTime, 2 * Ticks::PerSecond);
}

TEST(ReplayExecutorTest, SaveAskedForDuringAReplayIsTakenWhenItEnds)
{
    engine::ManualClock clock;
    engine::Engine engine(clock);
    ReplayExecutor executor(engine, nullptr, 10);
    int stepped = 0;
    std::vector<std::string> order;
    ASSERT_TRUE(executor.Start({25, [&](std::int64_t) { ++stepped; }, [&] { order.push_back("done"); }}));
    EXPECT_FALSE(executor.Start({5, [&](std::int64_t) {}, {}})) << "only one replay at a time";
    // Queued because a replay is running. A save taken between slices would hold a half-replayed
    // state, so it has to wait until the job's own callback has run.
    executor.WhenIdle([&] { order.push_back("save"); });
    engine.Frame(0.016);
    engine.Frame(0.016);
    EXPECT_EQ(stepped, 20);
    EXPECT_TRUE(order.empty());
    engine.Frame(0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"done", "save"}));
    // With nothing running, the callback is called before this returns.
    executor.WhenIdle([&] { order.push_back("now"); });
    EXPECT_EQ(order.back(), "now");
}

// An executor built without an engine runs the job inside the start call, so the exception reaches
// the caller. The done callback still runs; otherwise whoever started the replay would keep
// waiting for its end.
TEST(ReplayExecutorTest, FailingStepEndsTheReplayAndRestoresTheMainThread)
{
    Dravik::Core::MainThread mainThread;
    ReplayExecutor executor;
    executor.SetMainThread(&mainThread);
    bool done = false;
    EXPECT_THROW(executor.Start({10,
                                 [](std::int64_t i)
                                 {
                                     if (i == 3)
                                         throw std::runtime_error("boom");
                                 },
                                 [&] { done = true; }}),
                 std::runtime_error);
    EXPECT_TRUE(done);
    EXPECT_FALSE(executor.IsRunning());
    EXPECT_TRUE(mainThread.IsMainThread());
}

// A slice receives a half-open range, with the end of one being the start of the next. For 25
// steps and a limit of 10 that is 0 to 10, 10 to 20 and 20 to 25.
TEST(ReplayExecutorTest, SliceJobsCoverEveryStepOnceAsWorker)
{
    struct Case
    {
        const char* name;
        bool sliced;
        std::vector<std::pair<std::int64_t, std::int64_t>> expected;
    };
    const std::vector<Case> cases = {
        {"inline: the whole job in one call", false, {{0, 25}}},
        {"sliced: one call per frame, the last one short", true, {{0, 10}, {10, 20}, {20, 25}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Dravik::Core::MainThread mainThread;
        engine::ManualClock clock;
        engine::Engine engine(clock);
        std::unique_ptr<ReplayExecutor> executor =
            c.sliced ? std::make_unique<ReplayExecutor>(engine, &mainThread, 10) : std::make_unique<ReplayExecutor>();
        // The inline executor is built without a main thread, so it is set here; for the sliced
        // one this repeats what its constructor got.
        executor->SetMainThread(&mainThread);
        std::vector<std::pair<std::int64_t, std::int64_t>> seen;
        bool asWorker = true;
        bool done = false;
        ReplayExecutor::Job job;
        job.steps = 25;
        job.slice = [&](std::int64_t begin, std::int64_t end)
        {
            seen.emplace_back(begin, end);
            // Once false it stays false, so a single slice seen as the main thread fails the case.
            asWorker = asWorker && !mainThread.IsMainThread();
        };
        job.done = [&] { done = true; };
        ASSERT_TRUE(executor->Start(std::move(job)));
        // Does not run at all for the inline executor, which has finished by the time the start
        // call returns.
        for (int frame = 0; frame < 5 && executor->IsRunning(); ++frame)
        {
            engine.Frame(0.016);
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_TRUE(asWorker) << "views must see a worker while a slice runs";
        EXPECT_TRUE(done);
        EXPECT_TRUE(mainThread.IsMainThread());
    }
}

TEST(ReplayExecutorTest, FailingSliceEndsTheReplayAndRestoresTheMainThread)
{
    Dravik::Core::MainThread mainThread;
    engine::ManualClock clock;
    engine::Engine engine(clock);
    ReplayExecutor executor(engine, &mainThread, 10);
    bool done = false;
    ReplayExecutor::Job job;
    job.steps = 30;
    job.slice = [](std::int64_t begin, std::int64_t)
    {
        if (begin == 10)
        {
            throw std::runtime_error("boom");
        }
    };
    job.done = [&] { done = true; };
    ASSERT_TRUE(executor.Start(std::move(job)));
    // Slices are run by direct calls, so the first can be checked to succeed and the exception of
    // the second, which begins at 10, is caught right where it is thrown.
    executor.RunSlice();
    EXPECT_FALSE(done);
    EXPECT_THROW(executor.RunSlice(), std::runtime_error);
    EXPECT_TRUE(done);
    EXPECT_FALSE(executor.IsRunning());
    EXPECT_TRUE(mainThread.IsMainThread());
}

// Holds the request until the test answers it, as a slow network would.
class HeldHttp : public engine::HttpClient
{
public:
    void Get(const std::string&, const std::string&, engine::HttpLimits, Callback done) override
    {
        // Returns without answering. One callback is kept, so a second request would replace the
        // first.
        held = std::move(done);
    }
    Callback held;
};

// While the answer is awaited the stamps are still the old ones. Recording play time from them
// would turn the 10 min away into play and leave nothing to replay.
TEST(OfflineMeasurementTest, FocusLostWhileWaitingForTheServerKeepsTheAbsence)
{
    OfflineWorld world;
    HeldHttp http;
    ServerTimeClient serverTime("https://time.example", http, nullptr);
    world.services.RegisterInstance<ServerTimeClient>(&serverTime);
    world.MeasuredAgo(10min);
    auto system = world.StartSystem();
    ASSERT_TRUE(http.held);
    const std::int64_t playBefore = world.state.DevicePlayTime;
    world.events.Application.OnFocus(false);
    EXPECT_EQ(world.state.DevicePlayTime, playBefore) << "the absence being measured is not play time";
    world.events.Application.OnQuit();
    EXPECT_EQ(world.state.DevicePlayTime, playBefore);

    engine::HttpResponse answer;
    answer.status = 200;
    answer.body = "2026-03-14T12:00:00Z";
    // The slot is emptied before the callback runs, so a request made from inside the callback
    // would be kept and not overwrite the one being executed.
    std::exchange(http.held, {})(answer);
    // 600 s at 20 steps a second, replayed inside the callback because no executor is registered.
    EXPECT_EQ(world.earnings.steps, 12'000);
    EXPECT_FALSE(system->offlineLock) << "the held loss lets the next focus gain measure";
}
} // namespace

namespace
{
using namespace offline_test;

TEST(OfflineServicesTest, InstalledServicesSliceTheReplayOnTheEnginesFrames)
{
    const auto folder = std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "tmp" / "OfflineServicesTest";
    // Clears what an interrupted earlier run may have left, so the file checked below can only
    // come from this one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::ManualClock clock;
    engine::Engine engine(clock);
    engine::MemorySettings settings; // no server-time URL: the device clock only, no request
    Dravik::Core::MainThread mainThread;
    OfflineWorld world;
    // Stamps are set from the world's clock but the system will read the engine's, so both must
    // show the same time for the absence to be 30 s.
    world.clock.SetUtcNow(clock.UtcNow());
    // Makes room for the engine's clock, which the installation registers in its place.
    world.services.Remove<engine::IClock>();
    {
        OfflineServices services(engine, settings, folder, &mainThread);
        services.Install(world.services);
        ASSERT_EQ(world.services.Resolve<engine::IClock>(), &engine.Clock());
        ASSERT_NE(world.services.Resolve<engine::LocalNotifications>(), nullptr);
        ASSERT_EQ(world.services.Resolve<engine::SceneManager>(), &engine.Scenes());
        world.MeasuredAgo(30s);
        auto system = world.StartSystem();
        EXPECT_EQ(world.earnings.steps, 0) << "sliced, not inline";
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(world.earnings.steps, 600);
        EXPECT_FALSE(services.Executor().IsRunning());
        world.services.Resolve<engine::LocalNotifications>()->CancelAll();
        EXPECT_TRUE(std::filesystem::exists(folder / "notifications.json"));
        system->Dispose();
    }
    std::filesystem::remove_all(folder);
}
} // namespace
