// A small game world for the offline tests: the state, the events, a real scheduler with one routine that earns
// per step what the step length says, and a hand-set clock, all in a registry of their own.
#pragma once

#include "engine/core/manual_clock.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/scheduler.h"
#include "framework/services/service_locator.h"
#include "game/core/main_thread.h"
#include "game/offline/i_welcome_back_presenter.h"
#include "game/offline/offline_system.h"
#include "game/state/game_state.h"
#include "game/state/ticks.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace offline_test
{
using namespace std::chrono_literals;
using Dravik::State::Ticks;

struct Earnings
{
    Dravik::State::GameState* state = nullptr;
    const Dravik::Core::MainThread* mainThread = nullptr;
    std::int64_t steps = 0;
    std::int64_t earnedTicks = 0;
    double cash = 0.0; // an order-dependent sum, so a reordered or doubled step shows
    std::int64_t stepsOnMainThread = 0;
};

inline Corvane::Scheduling::Routine Mine(Earnings& e)
{
    for (;;)
    {
        co_yield nullptr;
        ++e.steps;
        e.earnedTicks += e.state->DeltaTime;
        e.cash = e.cash * 1.0000001 + static_cast<double>(e.state->DeltaTime) * 1e-7;
        if (e.mainThread != nullptr && e.mainThread->IsMainThread())
        {
            ++e.stepsOnMainThread;
        }
    }
}

struct PopupCall
{
    int minutes;
    bool capped;
    bool sevenDays;
};

class RecordingPopup : public IWelcomeBackPresenter
{
public:
    void ShowWelcomeBack(int minutes, bool capped, bool sevenDaysAway) override
    {
        calls.push_back({minutes, capped, sevenDaysAway});
    }
    std::vector<PopupCall> calls;
};

// 2026-03-14 12:00:00 UTC
inline const std::chrono::system_clock::time_point kStart =
    std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{12};

class OfflineWorld
{
public:
    OfflineWorld()
    {
        OfflineSystem::reloadLock = false;
        clock.SetUtcNow(kStart);
        earnings.state = &state;
        state.DeltaTime = 166'666; // the frame before the absence
        services.RegisterInstance<Dravik::Events::GameEvents>(&events);
        services.RegisterInstance<Dravik::State::GameState>(&state);
        services.RegisterInstance<Corvane::Scheduling::IScheduler>(&scheduler);
        services.RegisterInstance<engine::IClock>(&clock);
        scheduler.Schedule(Mine(earnings));
    }

    // Stamps as a finished measurement `ago` before now would leave them, with `played` of play after it.
    void MeasuredAgo(std::chrono::nanoseconds ago, std::chrono::nanoseconds played = 0ns)
    {
        const std::int64_t then = Ticks::FromTime(clock.UtcNow() - ago);
        state.DeviceStartTime = then;
        state.ServerStartTime = then;
        state.DevicePlayTime =
            std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(played).count();
    }

    std::int64_t NowTicks() const { return Ticks::FromTime(clock.UtcNow()); }

    std::unique_ptr<OfflineSystem> StartSystem()
    {
        auto system = std::make_unique<OfflineSystem>();
        system->Initialize(services);
        return system;
    }

    Corvane::Services::ServiceLocator services;
    Dravik::Events::GameEvents events;
    Dravik::State::GameState state;
    Corvane::Scheduling::Scheduler scheduler{100};
    engine::ManualClock clock;
    Earnings earnings;
    RecordingPopup popup;
};
} // namespace offline_test
