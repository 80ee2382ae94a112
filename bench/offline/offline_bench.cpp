// The offline replay of a late-game state: 40 active deposits with 3 ores each (mining and transport), 19 busy
// production slots with autosell, 6 running boosts, 3 missions and the tutorial routine, 109 routines in all,
// replayed through OfflineSystem.AdvanceTime for the 2-hour allowance (143,999 steps) and for 24 hours. The bare
// loop does the same arithmetic without scheduler, coroutines or events; its time is the yardstick for the
// replay's overhead (ratio counter). Heap allocations are counted over a whole warmed-up replay.
#include "framework/events/game_events.h"
#include "framework/scheduling/scheduler.h"
#include "framework/services/service_locator.h"
#include "game/offline/offline_system.h"
#include "game/state/game_state.h"

#include <array>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long long> g_allocations{0};
} // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size))
    {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace
{
using Corvane::Scheduling::Routine;

constexpr int kDeposits = 40;
constexpr int kSlots = 19;
constexpr int kBoosts = 6;
constexpr int kMissions = 3;

struct DepositModel
{
    std::array<double, 3> stock{};
    std::array<float, 3> rate{1.5f, 0.8f, 0.3f};
    std::array<float, 3> value{1.0f, 4.0f, 12.0f};
    float cargo = 40.0f;
    float speed = 3.0f;
    float distance = 30.0f;
    // Bare-loop transport state.
    int leg = 0; // 0 out, 1 back
    float position = 0.0f;
    std::array<double, 3> load{};
};

struct SlotModel
{
    std::int64_t duration = 120'000'000; // 12 s
    std::int64_t elapsed = 0;
    double output = 2.0;
    float value = 30.0f;
};

struct Economy
{
    std::array<DepositModel, kDeposits> deposits;
    std::array<SlotModel, kSlots> slots;
    std::array<std::int64_t, kBoosts> boostLeft{};
    std::array<float, kMissions> missionProgress{};
    double cash = 0.0;
    double delivered = 0.0;
    int tutorialChecks = 0;

    Economy()
    {
        for (int i = 0; i < kDeposits; ++i)
        {
            deposits[i].distance = 20.0f + static_cast<float>(i % 7) * 5.0f;
        }
        for (int i = 0; i < kSlots; ++i)
        {
            slots[i].duration = 60'000'000 + (i % 5) * 20'000'000;
        }
        boostLeft.fill(3LL * 24 * 3600 * 10'000'000); // three days: they run through both replays
    }

    static float Seconds(std::int64_t ticks) { return static_cast<float>(ticks) / 10'000'000.0f; }

    void Mine(DepositModel& d, float dt)
    {
        for (int k = 0; k < 3; ++k)
        {
            d.stock[k] += d.rate[k] * dt;
        }
    }

    // Most valuable ore first, up to the cargo.
    void Load(DepositModel& d)
    {
        float room = d.cargo;
        for (int k = 2; k >= 0; --k)
        {
            const double taken = d.stock[k] < room ? d.stock[k] : room;
            d.stock[k] -= taken;
            d.load[k] = taken;
            room -= static_cast<float>(taken);
        }
    }

    // Delivery with autosell.
    void Deliver(DepositModel& d)
    {
        for (int k = 0; k < 3; ++k)
        {
            delivered += d.load[k];
            cash += d.load[k] * d.value[k];
            d.load[k] = 0.0;
        }
    }

    void Produce(SlotModel& s, std::int64_t dt)
    {
        s.elapsed += dt;
        if (s.elapsed >= s.duration)
        {
            s.elapsed -= s.duration;
            cash += s.output * s.value;
        }
    }

    void Evaluate(int mission) { missionProgress[mission] = static_cast<float>(cash / (1e9 * (mission + 1))); }
};

// ---- the game's shape: routines on the scheduler, deliveries through the resources hub ----

struct World
{
    Dravik::State::GameState state;
    Dravik::Events::GameEvents events;
    Corvane::Scheduling::Scheduler scheduler{100};
    Economy economy;
    DepositModel* delivering = nullptr;

    void OnDelivered(Dravik::State::IResourceItem*, double, Dravik::State::DepositState*)
    {
        economy.Deliver(*delivering);
    }
};

Routine MineRoutine(World& w, DepositModel& d)
{
    for (;;)
    {
        w.economy.Mine(d, Economy::Seconds(w.state.DeltaTime));
        co_yield nullptr;
    }
}

Routine Leg(World& w, DepositModel& d)
{
    for (float position = 0.0f; position < d.distance;)
    {
        position += d.speed * Economy::Seconds(w.state.DeltaTime);
        co_yield nullptr;
    }
}

Routine TransportRoutine(World& w, DepositModel& d)
{
    for (;;)
    {
        co_yield Leg(w, d);
        w.economy.Load(d);
        co_yield Leg(w, d);
        w.delivering = &d;
        w.events.Resources.OnDelivered(nullptr, d.load[0] + d.load[1] + d.load[2], nullptr);
    }
}

Routine ProductionRoutine(World& w, SlotModel& s)
{
    for (;;)
    {
        w.economy.Produce(s, w.state.DeltaTime);
        co_yield nullptr;
    }
}

Routine BoostRoutine(World& w, std::int64_t& left)
{
    while (left > 0)
    {
        left -= w.state.DeltaTime;
        co_yield nullptr;
    }
}

Routine MissionRoutine(World& w, int mission)
{
    for (;;)
    {
        w.economy.Evaluate(mission);
        co_yield nullptr;
    }
}

Routine TutorialRoutine(World& w)
{
    for (;;)
    {
        ++w.economy.tutorialChecks;
        co_yield nullptr;
    }
}

struct Replay
{
    Corvane::Services::ServiceLocator services;
    World world;
    std::unique_ptr<OfflineSystem> offline;

    Replay()
    {
        World& w = world;
        w.state.DeltaTime = 166'666;
        w.events.Resources.Delivered.Subscribe<&World::OnDelivered>(&w);
        for (auto& d : w.economy.deposits)
        {
            w.scheduler.Schedule(MineRoutine(w, d));
            w.scheduler.Schedule(TransportRoutine(w, d));
        }
        for (auto& s : w.economy.slots)
        {
            w.scheduler.Schedule(ProductionRoutine(w, s));
        }
        for (auto& left : w.economy.boostLeft)
        {
            w.scheduler.Schedule(BoostRoutine(w, left));
        }
        for (int m = 0; m < kMissions; ++m)
        {
            w.scheduler.Schedule(MissionRoutine(w, m));
        }
        w.scheduler.Schedule(TutorialRoutine(w));
        services.RegisterInstance<Dravik::Events::GameEvents>(&w.events);
        services.RegisterInstance<Dravik::State::GameState>(&w.state);
        services.RegisterInstance<Corvane::Scheduling::IScheduler>(
            static_cast<Corvane::Scheduling::IScheduler*>(&w.scheduler));
        offline = std::make_unique<OfflineSystem>();
        offline->Initialize(services); // a new game: stamps only
    }
};

std::int64_t AllowanceTicks(double hours)
{
    return hours == 2.0 ? OfflineSystem::MaxTicks(2.0f) : static_cast<std::int64_t>(hours * 3600.0 * 1e7);
}

void BM_OfflineReplay(benchmark::State& state)
{
    const double hours = static_cast<double>(state.range(0));
    const std::int64_t ticks = AllowanceTicks(hours);
    Replay replay;
    replay.offline->AdvanceTime(ticks); // warm-up: every routine's frames and nested legs exist
    long long allocations = 0;
    for (auto _ : state)
    {
        const long long before = g_allocations.load();
        replay.offline->AdvanceTime(ticks);
        allocations = g_allocations.load() - before;
    }
    const auto steps = ticks / OfflineSystem::StepTicks;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["routines"] = static_cast<double>(replay.world.scheduler.Count());
    state.counters["heap_allocations_per_replay"] = static_cast<double>(allocations);
    if (allocations >= steps / 1000)
    {
        state.SkipWithError("the replay allocates per step");
    }
    benchmark::DoNotOptimize(replay.world.economy.cash);
}
BENCHMARK(BM_OfflineReplay)->Arg(2)->Arg(24)->Unit(benchmark::kMillisecond);

// The same scheduler stepped directly, without the replay around it: what the replay itself adds.
void BM_DirectSteps(benchmark::State& state)
{
    const std::int64_t steps = AllowanceTicks(static_cast<double>(state.range(0))) / OfflineSystem::StepTicks;
    Replay replay;
    replay.world.state.DeltaTime = OfflineSystem::StepTicks;
    for (auto _ : state)
    {
        for (std::int64_t i = 0; i < steps; ++i)
        {
            replay.world.scheduler.Update();
        }
    }
    state.counters["steps"] = static_cast<double>(steps);
    benchmark::DoNotOptimize(replay.world.economy.cash);
}
BENCHMARK(BM_DirectSteps)->Arg(2)->Unit(benchmark::kMillisecond);

// The same arithmetic, step by step, with no scheduler, coroutine or event in between.
void BM_BareLoop(benchmark::State& state)
{
    const std::int64_t ticks = AllowanceTicks(static_cast<double>(state.range(0)));
    const std::int64_t steps = ticks / OfflineSystem::StepTicks;
    Economy economy;
    for (auto _ : state)
    {
        const std::int64_t dt = OfflineSystem::StepTicks;
        const float seconds = Economy::Seconds(dt);
        for (std::int64_t i = 0; i < steps; ++i)
        {
            for (auto& d : economy.deposits)
            {
                economy.Mine(d, seconds);
                d.position += d.speed * seconds;
                if (d.position >= d.distance)
                {
                    d.position = 0.0f;
                    if (d.leg == 0)
                    {
                        economy.Load(d);
                        d.leg = 1;
                    }
                    else
                    {
                        economy.Deliver(d);
                        d.leg = 0;
                    }
                }
            }
            for (auto& s : economy.slots)
            {
                economy.Produce(s, dt);
            }
            for (auto& left : economy.boostLeft)
            {
                if (left > 0)
                {
                    left -= dt;
                }
            }
            for (int m = 0; m < kMissions; ++m)
            {
                economy.Evaluate(m);
            }
            ++economy.tutorialChecks;
            benchmark::ClobberMemory();
        }
    }
    state.counters["steps"] = static_cast<double>(steps);
    benchmark::DoNotOptimize(economy.cash);
}
BENCHMARK(BM_BareLoop)->Arg(2)->Arg(24)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
