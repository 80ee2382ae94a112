/*
 * Checks how time away becomes replayed steps: a stamp is placed in the past, the system is
 * started or a focus event is raised, and the steps counted by the fixture's routine are compared
 * with the absence. A step is a twentieth of a second, so 30 s gives 600. With no executor
 * registered the replay runs inside the call that measures, so results can be read straight after
 * it; the time boost test registers one and has to run frames. The world's time moves only when a
 * test advances its clock. The reload lock is static, so it outlives a system and is cleared by
 * building a new world.
 */
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/offline/i_remote_data_check.h"
#include "game/offline/replay_executor.h"
#include "offline_fixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{
using namespace offline_test;

constexpr std::int64_t kSecond = Ticks::PerSecond;

// The absence is now minus the stamp, less the play time recorded after it, cut to the allowance.
// With 20 min since the stamp and 19 min played, 60 s remain and give 1200 steps.
TEST(OfflineSystemTest, MeasurementReplaysTheCappedAbsence)
{
    struct Case
    {
        const char* name;
        std::optional<std::chrono::seconds> measuredAgo; // none: a new game
        std::chrono::seconds played;
        float idleHours;
        std::int64_t steps;
        std::optional<PopupCall> popup;
    };
    // The popup needs more than 60 s: 60 s brings none, 61 s brings one showing 1 whole minute.
    // The 2 h allowance comes out slightly short in float, hence 143,999 steps and 119 minutes
    // rather than 144,000 and 120; half an hour gives 35,999 and 29 for the same reason. A clock
    // set back an hour leaves the stamp in the future, and that negative absence replays nothing.
    const Case cases[] = {
        {"new game: stamps only", std::nullopt, 0s, 2.0f, 0, std::nullopt},
        {"30 s away", 30s, 0s, 2.0f, 600, std::nullopt},
        {"exactly 60 s away: no popup", 60s, 0s, 2.0f, 1200, std::nullopt},
        {"61 s away", 61s, 0s, 2.0f, 1220, PopupCall{1, false, false}},
        {"play time is not away time", 20min, 19min, 2.0f, 1200, std::nullopt},
        {"5 h away, 2 h allowance", 5h, 0s, 2.0f, 143'999, PopupCall{119, true, false}},
        {"8 days away", 8 * 24h, 0s, 0.5f, 35'999, PopupCall{29, true, true}},
        {"clock set back an hour", -1h, 0s, 2.0f, 0, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, because steps and popup calls add up and the stamps are
        // overwritten by a measurement.
        OfflineWorld world;
        // Registered before the system starts, so the popup can be asked during the measurement
        // itself.
        world.services.RegisterInstance<IWelcomeBackPresenter>(&world.popup);
        world.state.IdleTime = c.idleHours;
        if (c.measuredAgo)
        {
            world.MeasuredAgo(*c.measuredAgo, c.played);
        }
        auto system = world.StartSystem();

        EXPECT_EQ(world.earnings.steps, c.steps);
        EXPECT_EQ(world.earnings.earnedTicks, c.steps * OfflineSystem::StepTicks);
        // Must stop the test on a wrong count, since the first call is read below.
        ASSERT_EQ(world.popup.calls.size(), c.popup ? 1u : 0u);
        if (c.popup)
        {
            EXPECT_EQ(world.popup.calls[0].minutes, c.popup->minutes);
            EXPECT_EQ(world.popup.calls[0].capped, c.popup->capped);
            EXPECT_EQ(world.popup.calls[0].sevenDays, c.popup->sevenDays);
        }
        // The stamps move to now in every case, even when nothing was replayed, so the same
        // absence cannot be paid out twice.
        EXPECT_EQ(world.state.DeviceStartTime, world.NowTicks());
        EXPECT_EQ(world.state.ServerStartTime, world.NowTicks());
        EXPECT_EQ(world.state.DevicePlayTime, 0) << "play time belongs to the stamps just replaced";
        EXPECT_FALSE(world.state.AdvanceTime.load());
        EXPECT_EQ(world.state.DeltaTime, c.steps > 0 ? -166'666 : 166'666)
            << "a replay leaves the frame length from before it, negated";
    }
}

// Two hours are 72,000,000,000 ticks, where neighbouring floats lie 8192 apart. The value falls
// exactly halfway between two of them and rounds to the even one, 71,999,995,904. That is 4096
// ticks short, so the last whole step of 500,000 ticks no longer fits. Doing the multiplication in
// double would add a step and break the counts used throughout these tests.
TEST(OfflineSystemTest, AllowanceIsMultipliedInSinglePrecision)
{
    EXPECT_EQ(OfflineSystem::MaxTicks(2.0f), 71'999'995'904);
    EXPECT_EQ(OfflineSystem::MaxTicks(2.0f) / OfflineSystem::StepTicks, 143'999);
}

TEST(OfflineSystemTest, SecondFocusGainWithoutALossIsIgnored)
{
    OfflineWorld world;
    world.MeasuredAgo(30s);
    auto system = world.StartSystem();
    ASSERT_EQ(world.earnings.steps, 600);
    world.clock.Advance(10min);
    world.events.Application.OnFocus(true);
    EXPECT_EQ(world.earnings.steps, 600);

    // The loss records the 10 min since the stamp as play time. At the next gain 10 min 45 s have
    // passed since the stamp, and taking off the play time leaves 45 s, or 900 steps.
    world.events.Application.OnFocus(false);
    world.clock.Advance(45s);
    world.events.Application.OnFocus(true);
    EXPECT_EQ(world.earnings.steps, 600 + 900) << "only the 45 s away after the loss are replayed";
    system->Dispose();
}

TEST(OfflineSystemTest, ProgressIsThinnedAndNeverReachesOne)
{
    OfflineWorld world;
    world.MeasuredAgo(2h);
    std::vector<float> progress;
    // Connected before the system starts, because the whole replay and all its reports happen
    // inside that call.
    auto subscription = world.events.OfflineSystem.Progress.Connect([&](float p) { progress.push_back(p); });
    auto system = world.StartSystem();
    ASSERT_FALSE(progress.empty());
    EXPECT_LE(progress.size(), 1000u);
    EXPECT_GT(progress.front(), OfflineSystem::progressStep);
    for (std::size_t i = 1; i < progress.size(); ++i)
    {
        // A report must lie more than the step above the previous one, which keeps listeners from
        // being called for each of the 143,999 steps.
        ASSERT_GT(progress[i] - progress[i - 1], OfflineSystem::progressStep) << "at " << i;
    }
    EXPECT_LT(progress.back(), 1.0f);
    EXPECT_GT(progress.back(), 0.99f);
}

// Answers yes on every call, so nothing but the reload lock keeps the second system from asking
// for another reload.
class RemoteSaysNew : public IRemoteDataCheck
{
public:
    bool IsNewRemoteDataFetched() override
    {
        ++asked;
        return true;
    }
    int asked = 0;
};

TEST(OfflineSystemTest, NewRemoteDataReloadsOnceAndTheReloadedSceneReplays)
{
    OfflineWorld world;
    RemoteSaysNew remote;
    world.services.RegisterInstance<IRemoteDataCheck>(&remote);
    world.MeasuredAgo(5min);
    const std::int64_t stampBefore = world.state.DeviceStartTime;
    engine::LogCapture log; // no scene manager in this registry: the reload is only logged
    {
        // The first system ends with this scope, as it would when its scene is unloaded. What
        // carries over to the second one is the static lock and the untouched stamps.
        auto first = world.StartSystem();
        EXPECT_EQ(world.earnings.steps, 0);
        EXPECT_EQ(world.state.DeviceStartTime, stampBefore) << "a reload leaves the stamps";
        EXPECT_TRUE(OfflineSystem::reloadLock);
        first->Dispose();
    }
    auto reloaded = world.StartSystem();
    // The full 5 min are still owed because the first system left the stamps alone: 300 s at 20
    // steps a second.
    EXPECT_EQ(world.earnings.steps, 6000);
    EXPECT_EQ(remote.asked, 1) << "the reloaded scene does not check for new data again";
    EXPECT_FALSE(OfflineSystem::reloadLock);
    EXPECT_EQ(world.state.DeviceStartTime, world.NowTicks());
}

// Play time is taken afresh from the stamp on each event and not added up: 90 s at the quit, then
// 100 s at the focus loss. Adding would count the first 90 s twice.
TEST(OfflineSystemTest, QuitAndFocusLossRecordPlayTime)
{
    OfflineWorld world;
    auto system = world.StartSystem(); // new game: stamps now
    world.clock.Advance(90s);
    world.events.Application.OnQuit();
    EXPECT_EQ(world.state.DevicePlayTime, 90 * kSecond);
    world.clock.Advance(10s);
    world.events.Application.OnFocus(false);
    EXPECT_EQ(world.state.DevicePlayTime, 100 * kSecond);
    EXPECT_FALSE(system->offlineLock);
}

TEST(OfflineSystemTest, TimeBoostReplayWaitsForARunningReplay)
{
    OfflineWorld world;
    engine::ManualClock frameClock;
    engine::Engine engine(frameClock);
    ReplayExecutor executor(engine, nullptr, 1000);
    world.services.RegisterInstance<ReplayExecutor>(&executor);
    world.MeasuredAgo(100s); // 2000 steps: two frames
    auto system = world.StartSystem();
    bool boostDone = false;
    // Asked for while the first replay still has both of its frames to go, so these 200 steps have
    // to queue behind it.
    system->AdvanceTime(10 * kSecond, [&] { boostDone = true; });
    EXPECT_TRUE(world.state.AdvanceTime.load());
    // The frame limit keeps a replay that never ends from hanging the test; the checks below then
    // fail instead.
    for (int frame = 0; frame < 5 && executor.IsRunning(); ++frame)
    {
        engine.Frame(1.0 / 60.0);
    }
    EXPECT_TRUE(boostDone);
    EXPECT_EQ(world.earnings.steps, 2000 + 200);
    EXPECT_EQ(world.earnings.earnedTicks, (2000 + 200) * OfflineSystem::StepTicks)
        << "the second replay must not start with the first one's step length or restore it wrongly";
    EXPECT_FALSE(world.state.AdvanceTime.load());
}
} // namespace

namespace
{
using namespace offline_test;

// The system is given a registry without a scheduler or a popup. It holds the measurement until
// the scheduler is registered, and the popup request until the presenter is, each continuing
// inside the registration call.
TEST(OfflineSystemTest, ReplayAndPopupWaitForServicesRegisteredLater)
{
    OfflineWorld world;
    // A second registry is needed because the world's own one already holds the scheduler.
    Corvane::Services::ServiceLocator late;
    late.RegisterInstance<Dravik::Events::GameEvents>(&world.events);
    late.RegisterInstance<Dravik::State::GameState>(&world.state);
    late.RegisterInstance<engine::IClock>(&world.clock);
    world.MeasuredAgo(90s);
    OfflineSystem system;
    system.Initialize(late);
    EXPECT_EQ(world.earnings.steps, 0);
    EXPECT_TRUE(system.IsMeasuring());

    late.RegisterInstance<Corvane::Scheduling::IScheduler>(&world.scheduler);
    EXPECT_EQ(world.earnings.steps, 1800) << "the replay starts inside the scheduler's registration";
    EXPECT_FALSE(system.IsMeasuring());
    EXPECT_TRUE(world.popup.calls.empty());
    late.RegisterInstance<IWelcomeBackPresenter>(&world.popup);
    ASSERT_EQ(world.popup.calls.size(), 1u);
    EXPECT_EQ(world.popup.calls[0].minutes, 1);
    system.Dispose();
}
} // namespace

namespace
{
using namespace offline_test;

// Returns while nothing presents the popup (the menus are not up yet) must not pile up callbacks: the popup is
// asked once, for the latest absence.
TEST(OfflineSystemTest, AbsencesBeforeThePopupExistsLeaveOneRequestForTheLatest)
{
    OfflineWorld world;
    world.MeasuredAgo(90s);
    auto system = world.StartSystem();
    // No time has passed since the start, so no play time is recorded and the whole 150 s that
    // follow count as away.
    world.events.Application.OnFocus(false);
    world.clock.Advance(150s);
    world.events.Application.OnFocus(true);
    EXPECT_TRUE(world.popup.calls.empty());

    world.services.RegisterInstance<IWelcomeBackPresenter>(&world.popup);
    ASSERT_EQ(world.popup.calls.size(), 1u);
    EXPECT_EQ(world.popup.calls[0].minutes, 2) << "the latest absence, 150 s";

    world.events.Application.OnFocus(false);
    world.clock.Advance(70s);
    world.events.Application.OnFocus(true);
    ASSERT_EQ(world.popup.calls.size(), 2u) << "a registered popup is asked at once";
    // 70 s is one whole minute; the remainder is dropped, as it was for 150 s giving 2.
    EXPECT_EQ(world.popup.calls[1].minutes, 1);
    system->Dispose();
}
} // namespace
