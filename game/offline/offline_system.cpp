/*
 * Measures how long the player was away and replays that time through the scheduler, up to the
 * idle allowance. A focus gain asks for the server time, OnNow turns the answer into an absence,
 * AdvanceTime runs the steps and Stamp then records the new starting point. _measuring spans this
 * chain, so focus changes in between are noted and settled in Stamp. Callbacks check a shared
 * alive token, because answers can arrive after disposal.
 */
#include "game/offline/offline_system.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/system_clock.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/i_scheduler.h"
#include "framework/scheduling/scheduler.h"
#include "framework/services/service_locator.h"
#include "game/core/main_thread.h"
#include "game/offline/i_remote_data_check.h"
#include "game/offline/i_welcome_back_presenter.h"
#include "game/offline/replay_executor.h"
#include "game/offline/server_time.h"
#include "game/offline/server_time_client.h"
#include "game/state/game_state.h"
#include "game/state/ticks.h"

#include <algorithm>

namespace
{
const engine::SystemClock& FallbackClock()
{
    static const engine::SystemClock clock;
    return clock;
}
} // namespace

OfflineSystem::OfflineSystem() : _alive(std::make_shared<Alive>()) {}

OfflineSystem::~OfflineSystem() { _alive->alive = false; }

void OfflineSystem::Initialize(Corvane::Services::ServiceLocator& services)
{
    _services = &services;
    _events = services.Resolve<Dravik::Events::GameEvents>();
    _state = services.Resolve<Dravik::State::GameState>();
    _scheduler = services.Resolve<Corvane::Scheduling::IScheduler>();
    _executor = services.Resolve<ReplayExecutor>();
    if (_executor == nullptr)
    {
        // Inline, but stepping as the game's executor does: what asks for the main thread sees a worker.
        _ownExecutor = std::make_unique<ReplayExecutor>();
        _ownExecutor->SetMainThread(services.Resolve<Dravik::Core::MainThread>());
        _executor = _ownExecutor.get();
    }
    _serverTime = services.Resolve<ServerTimeClient>();
    _clock = services.Resolve<engine::IClock>();
    if (_clock == nullptr)
    {
        _clock = &FallbackClock();
    }
    if (_events != nullptr)
    {
        _events->Application.Quit.Subscribe<&OfflineSystem::OnQuit>(this);
        _events->Application.Focus.Subscribe<&OfflineSystem::ApplicationFocus>(this);
    }
    // Start-up counts as a focus gain, so the time since the last session is measured straight
    // away.
    ApplicationFocus(true);
}

void OfflineSystem::Dispose()
{
    _alive->alive = false;
    if (_events != nullptr)
    {
        _events->Application.Quit.Unsubscribe<&OfflineSystem::OnQuit>(this);
        _events->Application.Focus.Unsubscribe<&OfflineSystem::ApplicationFocus>(this);
    }
}

// A tick is 100 nanoseconds, so an hour is 3.6e10 ticks; an allowance of 2 hours gives 7.2e10.
std::int64_t OfflineSystem::MaxTicks(float idleHours) { return static_cast<std::int64_t>(idleHours * 3.6e10f); }

std::int64_t OfflineSystem::DeviceNow() const { return Dravik::State::Ticks::FromTime(_clock->UtcNow()); }

void OfflineSystem::ApplicationFocus(bool focus)
{
    if (_state == nullptr)
    {
        return;
    }
    if (!focus)
    {
        if (_measuring)
        {
            // Recording play time now would count the absence being measured as play; it is recorded against
            // the new stamps once they are written.
            _lostDuringMeasurement = true;
            // Only the latest focus change matters here: a new loss cancels an earlier regain.
            _gainedDuringMeasurement = false;
            _lossTicks = DeviceNow();
            return;
        }
        offlineLock = false;
        RegisterPlayTime();
        return;
    }
    if (_measuring)
    {
        if (_lostDuringMeasurement)
        {
            _gainedDuringMeasurement = true;
        }
        return;
    }
    // The lock admits one measurement per return; a repeated gain is ignored until a loss clears
    // it.
    if (offlineLock)
    {
        return;
    }
    offlineLock = true;
    Measure();
}

void OfflineSystem::Measure()
{
    // Set before the request, because without a server client the answer arrives inside
    // GetServerTime itself.
    _measuring = true;
    _lostDuringMeasurement = false;
    _gainedDuringMeasurement = false;
    std::weak_ptr<Alive> alive = _alive;
    GetServerTime(
        [this, alive](std::int64_t now)
        {
            // The token is tested before any member is touched, since the system may have been
            // disposed or destroyed while the request was pending.
            if (auto token = alive.lock(); token && token->alive)
            {
                OnNow(now);
            }
        });
}

void OfflineSystem::OnNow(std::int64_t serverNow)
{
    std::int64_t now = serverNow;
    std::int64_t start = _state->ServerStartTime;
    const std::int64_t deviceAtNow = DeviceNow();
    // Zero means no server time. Both ends of the interval then switch to the device clock, so a
    // time from one clock is not subtracted from a time of the other.
    if (now == 0)
    {
        now = deviceAtNow;
        start = _state->DeviceStartTime;
    }
    // No earlier stamp exists, so there is no absence to measure; only the starting point is
    // recorded.
    if (start <= 0)
    {
        Stamp(now, deviceAtNow);
        return;
    }
    // Time already played since the stamp is taken off: start 1000, play time 300 and now 2000
    // leave 700 ticks away, and an allowance of 500 would cut the replay to 500.
    const std::int64_t delta = now - (start + _state->DevicePlayTime);
    const std::int64_t maxTicks = MaxTicks(_state->IdleTime);
    const std::int64_t maxedDelta = std::min(delta, maxTicks);

    if (!reloadLock)
    {
        auto* remote = _services->Resolve<IRemoteDataCheck>();
        if (remote != nullptr && remote->IsNewRemoteDataFetched())
        {
            // A measurement that finds the lock set skips this check, so one reload does not lead
            // straight to another. The stamps stay as they are, leaving the absence to be measured
            // again.
            reloadLock = true;
            _measuring = false;
            ReloadScene();
            return;
        }
    }
    reloadLock = false;

    // A clock set back can make the difference negative; nothing is replayed and measuring
    // restarts from now.
    if (delta <= 0)
    {
        Stamp(now, deviceAtNow);
        return;
    }
    std::weak_ptr<Alive> alive = _alive;
    auto replay = [this, alive, maxedDelta, now, deviceAtNow](Corvane::Scheduling::IScheduler* scheduler)
    {
        if (auto token = alive.lock(); !token || !token->alive)
        {
            return;
        }
        _scheduler = scheduler;
        AdvanceTime(maxedDelta,
                    [this, alive, now, deviceAtNow]
                    {
                        if (auto token = alive.lock(); token && token->alive)
                        {
                            // Stamping waits for the end of the replay, so a focus change during
                            // it still takes the measuring path.
                            Stamp(now, deviceAtNow);
                        }
                    });
    };
    if (_scheduler != nullptr)
    {
        replay(_scheduler);
    }
    else
    {
        // With no scheduler yet, the replay is held until one is registered; until then _measuring
        // stays set.
        _services->WaitForService<Corvane::Scheduling::IScheduler>(replay);
    }

    if (delta > PopupThreshold)
    {
        // The minutes come from the capped value but the flags from the full one: 90 minutes away
        // with an allowance of 60 gives 60, capped.
        RequestWelcomeBack({static_cast<int>(maxedDelta / PopupThreshold), delta > maxTicks, delta > SevenDays});
    }
}

void OfflineSystem::RequestWelcomeBack(WelcomeBack request)
{
    // Until something presents the popup, only the latest absence waits: one request, not one per return.
    const bool waiting = _pendingWelcomeBack.has_value();
    _pendingWelcomeBack = request;
    if (waiting)
    {
        return;
    }
    std::weak_ptr<Alive> alive = _alive;
    _services->WaitForService<IWelcomeBackPresenter>(
        [this, alive](IWelcomeBackPresenter* popup)
        {
            if (auto token = alive.lock(); !token || !token->alive)
            {
                return;
            }
            // Taking the request out empties the slot, so the next absence registers a new wait.
            if (std::optional<WelcomeBack> shown = std::exchange(_pendingWelcomeBack, std::nullopt))
            {
                popup->ShowWelcomeBack(shown->minutes, shown->capped, shown->sevenDays);
            }
        });
}

void OfflineSystem::Stamp(std::int64_t now, std::int64_t deviceAtNow)
{
    // The device stamp is taken with "now", so time that passes during a long replay counts from the same
    // moment on both clocks.
    _state->DeviceStartTime = deviceAtNow;
    _state->ServerStartTime = now;
    _state->DevicePlayTime = 0;
    _measuring = false;
    const bool lost = std::exchange(_lostDuringMeasurement, false);
    const bool regained = std::exchange(_gainedDuringMeasurement, false);
    if (!lost)
    {
        return;
    }
    // Play time runs from the new stamp to the focus loss: stamp 1000 and loss 1400 give 400. A
    // loss before the stamp would be negative and counts as zero.
    _state->DevicePlayTime = std::max<std::int64_t>(0, _lossTicks - _state->DeviceStartTime);
    offlineLock = false;
    if (regained)
    {
        // The player has already returned, so the time after the loss is measured as a new
        // absence.
        ApplicationFocus(true);
    }
}

void OfflineSystem::OnQuit()
{
    if (_state == nullptr)
    {
        return;
    }
    if (_measuring && _executor->IsRunning())
    {
        // Quit cannot wait for more frames: finish the replay so the saved state and its stamps agree.
        _executor->RunToEnd();
    }
    if (_measuring)
    {
        // Still waiting for the server: the old stamps stay, so the next start measures the whole absence.
        return;
    }
    RegisterPlayTime();
}

void OfflineSystem::AdvanceTime(std::int64_t ticks, std::function<void()> done)
{
    if (_scheduler == nullptr && _services != nullptr)
    {
        _scheduler = _services->Resolve<Corvane::Scheduling::IScheduler>();
    }
    if (_state == nullptr || _scheduler == nullptr)
    {
        engine::Log::Error("OfflineSystem.AdvanceTime: no state or scheduler");
        return;
    }
    _state->AdvanceTime = true;
    std::weak_ptr<Alive> alive = _alive;
    // Waiting for the executor keeps two replays from overlapping on the shared state.
    _executor->WhenIdle(
        [this, alive, ticks, done = std::move(done)]() mutable
        {
            if (auto token = alive.lock(); token && token->alive)
            {
                BeginReplay(ticks, std::move(done));
            }
        });
}

void OfflineSystem::BeginReplay(std::int64_t ticks, std::function<void()> done)
{
    // Set again because a replay that ended while this one waited may have cleared the flag.
    _state->AdvanceTime = true;
    const std::int64_t saved = _state->DeltaTime;
    _state->DeltaTime = StepTicks;
    // Division drops any remainder shorter than one step, and a negative span becomes zero steps.
    const std::int64_t steps = std::max<std::int64_t>(0, ticks / StepTicks);
    // Shared between slices, so the progress throttle carries on where the previous slice stopped.
    auto last = std::make_shared<float>(0.0f);
    ReplayExecutor::Job job;
    job.steps = steps;
    // The game's scheduler is stepped without a virtual call per step; another IScheduler still works.
    auto* direct = dynamic_cast<Corvane::Scheduling::Scheduler*>(_scheduler);
    job.slice = [this, steps, last, direct](std::int64_t begin, std::int64_t end)
    {
        for (std::int64_t i = begin; i < end; ++i)
        {
            if (direct != nullptr)
            {
                direct->Update();
            }
            else
            {
                _scheduler->Update();
            }
            // The index is below steps, so the value stays under 1: with 200 steps, index 50 gives
            // 0.25 and the last gives 0.995.
            const float progress = static_cast<float>(i) / static_cast<float>(steps);
            if (progress - *last > progressStep && _events != nullptr)
            {
                _events->OfflineSystem.OnProgress(progress);
                *last = progress;
            }
        }
        // What is read between slices (the screens, a save) reads as if every routine had been stepped.
        _scheduler->CatchUp();
    };
    job.done = [this, saved, done = std::move(done)]
    {
        _state->DeltaTime = -saved;
        _state->AdvanceTime = false;
        if (done)
        {
            done();
        }
    };
    _executor->Start(std::move(job));
}

// False means the action was not kept, so the caller must run it itself if it still matters.
bool OfflineSystem::WhenReplayEnds(std::function<void()> action)
{
    if (_executor == nullptr || !_executor->IsRunning() || !action)
    {
        return false;
    }
    _executor->WhenIdle(std::move(action));
    return true;
}

void OfflineSystem::ReloadScene()
{
    if (auto* scenes = _services->Resolve<engine::SceneManager>())
    {
        scenes->Load("Game");
        return;
    }
    engine::Log::Warning("OfflineSystem.ReloadScene: no scene manager registered");
}

void OfflineSystem::RegisterPlayTime()
{
    if (_state != nullptr)
    {
        // Recomputed from the stamp rather than added up, so repeated calls do not count time
        // twice.
        _state->DevicePlayTime = DeviceNow() - _state->DeviceStartTime;
    }
}

void OfflineSystem::GetServerTime(std::function<void(std::int64_t)> done)
{
    if (_serverTime == nullptr)
    {
        done(0);
        return;
    }
    _serverTime->Request(_state->ServerStartTime, DeviceNow(), std::move(done));
}

std::int64_t OfflineSystem::ParseTimeTicksFromServerAPI(std::string_view data) { return ServerTime::ParseTicks(data); }

// Without a server-time client the answer is false, even if the machine is online.
bool OfflineSystem::HasInternetConnection() const
{
    return _serverTime != nullptr && _serverTime->HasInternetConnection();
}
