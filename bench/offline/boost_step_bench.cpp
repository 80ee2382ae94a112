// The boost system's own timers on the real types: six running boosts (long enough to outlast every run here)
// stepped through the game scheduler for the 2-hour allowance (143,999 steps of 0.05 s), as the offline replay
// steps them. What the game spends per step on running boosts, and whether that step allocates.
#include "allocation_counter.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/scheduler.h"
#include "framework/services/service_locator.h"
#include "game/boosts/boost_system.h"
#include "game/boosts/mining_boost.h"
#include "game/config/game_config.h"
#include "game/save/index_serializer.h"
#include "game/state/game_state.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using Corvane::Services::ServiceLocator;

// Measures the cost of one scheduler step while six mining boosts are running, and counts the heap
// allocations made along the way. RunningBoosts wires a config, state, scheduler and serializer
// into the global service locator, initializes the boost system on them and starts each boost
// through the UI event. The benchmark then calls the scheduler's Update in a tight loop, with the
// step length left in the state, and checks at the end that six routines are still scheduled.
constexpr int kBoosts = 6;
// Two hours hold 7200 / 0.05 = 144,000 steps; this is one fewer.
constexpr std::int64_t kSteps = 143'999;
// 0.05 s at 10,000,000 ticks per second.
constexpr std::int64_t kStepTicks = 500'000;

struct RunningBoosts
{
    Dravik::Data::GameConfig config;
    Dravik::State::GameState state;
    Corvane::Scheduling::Scheduler scheduler{16};
    Dravik::Data::Serializer::IndexSerializer serializer;
    std::vector<std::unique_ptr<Dravik::Data::Boosts::MiningBoost>> kinds;
    Dravik::Core::BoostSystem system;

    RunningBoosts()
    {
        ServiceLocator::Reset();
        ServiceLocator& services = ServiceLocator::Instance();
        std::vector<Dravik::Data::Boosts::BoostData*> boosts;
        for (int i = 0; i < kBoosts; ++i)
        {
            kinds.push_back(std::make_unique<Dravik::Data::Boosts::MiningBoost>());
            // 30 days are 2,592,000 s and one benchmark iteration uses about 7,200 s of them,
            // which leaves room for about 360 iterations.
            kinds.back()->SetTime(30.0f * 24.0f * 3600.0f);
            boosts.push_back(kinds.back().get());
        }
        config.SetBoosts(std::move(boosts));
        serializer.Register<Dravik::Data::Boosts::BoostData>("BID", config.Boosts());
        services.RegisterInstance<Dravik::Data::GameConfig>(&config);
        services.Register<Dravik::Events::GameEvents>();
        services.RegisterInstance<Dravik::State::GameState>(&state);
        services.RegisterInstance<Corvane::Scheduling::IScheduler>(
            static_cast<Corvane::Scheduling::IScheduler*>(&scheduler));
        services.RegisterInstance<Dravik::Data::Serializer::ISerializer>(
            static_cast<Dravik::Data::Serializer::ISerializer*>(&serializer));
        // Comes after all the registrations, since the system is handed the locator here, and
        // before the loop below, which walks the system's own boosts.
        system.Initialize(services);
        auto* events = services.Resolve<Dravik::Events::GameEvents>();
        for (const auto& boost : system.Boosts())
        {
            boost->Amount = 1;
            events->UI.OnBoostTriggered(boost.get());
        }
        state.DeltaTime = kStepTicks;
    }
    ~RunningBoosts()
    {
        // Disposed before the locator is cleared, so the services are still registered while the
        // system shuts down.
        system.Dispose();
        ServiceLocator::Reset();
    }
};

void BM_BoostTimersStep(benchmark::State& run)
{
    RunningBoosts boosts;
    // Runs before the first allocation reading, so one-time work in the first step is not counted.
    boosts.scheduler.Update(); // warm-up
    long long allocations = 0;
    for (auto _ : run)
    {
        const long long before = bench::Allocations();
        for (std::int64_t i = 0; i < kSteps; ++i)
        {
            boosts.scheduler.Update();
        }
        // Overwritten on each pass, so the reported counter is that of the last iteration, not a
        // sum.
        allocations = bench::Allocations() - before;
    }
    run.counters["steps"] = static_cast<double>(kSteps);
    run.counters["running"] = static_cast<double>(boosts.scheduler.Count());
    run.counters["heap_allocations"] = static_cast<double>(allocations);
    // The rate flag gives steps per second over all iterations and kInvert turns it into seconds
    // per step: 14.4 ms per iteration would show as about 100 ns.
    run.counters["seconds_per_step"] = benchmark::Counter(
        static_cast<double>(kSteps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // A boost that never started or ran out would make the steps look cheaper, so a different
    // count fails the run.
    if (boosts.scheduler.Count() != kBoosts)
    {
        run.SkipWithError("the boosts did not all run");
    }
    benchmark::DoNotOptimize(boosts.state.DepositMineRate);
}
BENCHMARK(BM_BoostTimersStep)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
