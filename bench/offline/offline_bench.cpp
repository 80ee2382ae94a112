// The offline replay of a late-game state: 40 active deposits with 3 ores each (mining and transport), 19 busy
// production slots with autosell, 6 running boosts, 3 missions and the tutorial routine, 109 routines in all,
// replayed through OfflineSystem.AdvanceTime for the 2-hour allowance (143,999 steps) and for 24 hours. The
// routine bodies follow the game's mining, transport, production, boost and mission routines step for step; the
// bare loop calls the same per-step functions without scheduler, coroutines or events, and its time is the
// yardstick for the replay's overhead (bare_ms, ratio_to_bare). Heap allocations are counted over a whole
// warmed-up replay.
#include "allocation_counter.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/scheduler.h"
#include "framework/services/service_locator.h"
#include "game/offline/offline_system.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace
{
using Corvane::Scheduling::Routine;
using Dravik::State::IResourceItem;

constexpr int kDeposits = 40;
constexpr int kOres = 3;
constexpr int kSlots = 19;
constexpr int kBoosts = 6;
constexpr int kMissions = 3;
constexpr float kTicksPerSecond = 10'000'000.0f;

// One stock entry sold automatically, reached through the same interface the autosell handler uses.
class Stock final : public IResourceItem
{
public:
    explicit Stock(double value = 1.0, double amount = 0.0) : _amount(amount), _value(value) {}
    std::string Image() const override { return {}; }
    engine::Color Tint() const override { return {}; }
    std::string Name() const override { return {}; }
    double Amount() const override { return _amount; }
    void SetAmount(double amount) override { _amount = amount; }
    double Value() const override { return _value; }
    bool Auto() const override { return true; }
    void SetAuto(bool) override {}

private:
    double _amount;
    double _value;
};

// The upgrade curve the deposit's rates, speed and cargo follow.
float Quadratic(float a, float b, float c, int level)
{
    const float l = static_cast<float>(level - 1);
    return (a + b * l) + (c * l) * l;
}

struct DepositModel
{
    // Mining: per-ore ticks since the last whole unit, and the mined stock waiting for the ship.
    std::array<std::int64_t, kOres> oreTicks{};
    std::array<double, kOres> mined{};
    std::array<float, kOres> yield{1.0f, 0.6f, 0.25f};
    std::array<std::size_t, kOres> priority{2, 1, 0}; // most valuable ore first
    std::array<Stock, kOres> resources{Stock(1.0), Stock(4.0), Stock(12.0)};
    float baseMineRate = 1.5f;
    float mineRateX = 1.0f;
    int mineRateLevel = 12;
    float distance = 30.0f;
    float shipSpeedX = 1.0f;
    int shipSpeedLevel = 8;
    float shipCargoX = 1.0f;
    int shipCargoLevel = 10;
    // The ship: ticks since it left, position along the round trip, and its load.
    std::int64_t shipTicks = 0;
    float position = 0.0f;
    bool loaded = false;
    std::array<double, kOres> load{};
};

struct SlotModel
{
    std::int64_t ticks = 0;
    std::int64_t total = 120'000'000; // 12 s
    bool working = false;
    std::array<Stock*, 2> ingredients{};
    std::array<float, 2> quantity{2.0f, 1.0f};
    Stock item{30.0};
};

struct BoostModel
{
    std::int64_t ticks = 0;
    std::int64_t duration = 30LL * 24 * 3600 * 10'000'000; // 30 days: it runs through every replay here
    std::int64_t recordTicks = 0;                          // the saved record's mirror of the timer
    bool recordReset = false;
    bool Active() const { return ticks < duration; }
};

struct MissionModel
{
    double current = 0.0; // what the objective counts (cash gained), fed by the wallet's gain
    double target = 1e30;
    double written = 0.0;
    float recordProgress = 0.0f;
    bool Active() const { return current < target; }
};

// The per-step arithmetic of mining, transport with autosell, production, boost timers and mission evaluation,
// written once: the routines and the bare loop call the same functions, so they differ only by what lies around.
struct Economy
{
    std::array<DepositModel, kDeposits> deposits;
    std::array<SlotModel, kSlots> slots;
    std::array<BoostModel, kBoosts> boosts;
    std::array<MissionModel, kMissions> missions;
    Stock reserve{5.0, 1e15}; // the slots' ingredients: enough to keep every slot busy
    std::array<float, 3> mineRateFactors{1.0f, 0.35f, 0.02f};
    std::array<float, 3> shipSpeedFactors{2.0f, 0.25f, 0.01f};
    std::array<float, 3> shipCargoFactors{20.0f, 6.0f, 0.5f};
    double cash = 0.0;
    int tutorialChecks = 0;

    Economy()
    {
        for (int i = 0; i < kDeposits; ++i)
        {
            deposits[i].distance = 20.0f + static_cast<float>(i % 7) * 5.0f;
            deposits[i].mineRateLevel = 8 + i % 9;
        }
        for (int i = 0; i < kSlots; ++i)
        {
            slots[i].total = 60'000'000 + (i % 5) * 20'000'000;
            slots[i].ingredients = {&reserve, &deposits[i].resources[1]};
            slots[i].working = true;
        }
    }

    float MineRate(const DepositModel& d) const
    {
        return d.mineRateX * Quadratic(d.baseMineRate, mineRateFactors[0], mineRateFactors[1], d.mineRateLevel);
    }
    float ShipSpeed(const DepositModel& d) const
    {
        return d.shipSpeedX *
               Quadratic(shipSpeedFactors[0], shipSpeedFactors[1], shipSpeedFactors[2], d.shipSpeedLevel);
    }
    std::uint64_t ShipCargo(const DepositModel& d) const
    {
        const float cargo =
            Quadratic(shipCargoFactors[0], shipCargoFactors[1], shipCargoFactors[2], d.shipCargoLevel) * d.shipCargoX;
        return cargo > 0.0f ? static_cast<std::uint64_t>(cargo) : 0;
    }

    void Mine(DepositModel& d, std::int64_t dt)
    {
        for (int i = 0; i < kOres; ++i)
        {
            d.oreTicks[i] += dt;
            const float seconds = static_cast<float>(d.oreTicks[i]) / kTicksPerSecond;
            if (seconds > 0.0f)
            {
                const float units = std::floor(seconds * (MineRate(d) * d.yield[i]));
                if (units >= 1.0f)
                {
                    d.mined[i] += static_cast<double>(units);
                    d.oreTicks[i] = 0;
                }
            }
        }
    }

    // Moves the ship; true when it is back with its load, which the caller then delivers ore by ore.
    bool Ship(DepositModel& d, std::int64_t dt)
    {
        d.shipTicks += dt;
        const float seconds = static_cast<float>(d.shipTicks) / kTicksPerSecond;
        const float leg = d.distance / ShipSpeed(d);
        d.position = seconds <= leg ? seconds / leg : 2.0f - seconds / leg;
        if (seconds >= leg && !d.loaded)
        {
            d.loaded = true;
            double capacity = static_cast<double>(ShipCargo(d));
            for (std::size_t k : d.priority)
            {
                const double take = std::min(capacity, d.mined[k]);
                d.load[k] += take;
                d.mined[k] -= take;
                capacity -= take;
                if (capacity == 0.0)
                {
                    break;
                }
            }
        }
        return seconds > 2.0f * leg;
    }

    // Puts ore i of the load into the stock; returns the amount for the delivery (and its autosell).
    double Unload(DepositModel& d, int i)
    {
        const double carried = d.load[i];
        d.resources[i].SetAmount(d.resources[i].Amount() + carried);
        d.load[i] = 0.0;
        return carried;
    }

    void Docked(DepositModel& d)
    {
        d.loaded = false;
        d.shipTicks = 0;
    }

    // The autosell handler: the stock goes down by what the wallet takes; returns the cash gained (0: refused).
    double Sell(IResourceItem* entry, double amount)
    {
        if (entry == nullptr || !entry->Auto())
        {
            return 0.0;
        }
        const double value = entry->Value() * amount;
        if (!std::isfinite(amount) || !std::isfinite(value) || !std::isfinite(cash + value))
        {
            return 0.0;
        }
        entry->SetAmount(entry->Amount() - amount);
        cash += value;
        return value;
    }

    void Gained(double amount)
    {
        for (MissionModel& m : missions)
        {
            m.current += amount;
        }
    }

    // Production of one slot; returns the output to sell when a recipe finished in this step, else 0.
    double Produce(SlotModel& s, std::int64_t dt)
    {
        if (s.working)
        {
            s.ticks += dt;
            if (static_cast<float>(s.ticks) / static_cast<float>(s.total) >= 1.0f)
            {
                const double out = 1.0;
                s.item.SetAmount(s.item.Amount() + out);
                s.working = false;
                return out;
            }
            return 0.0;
        }
        bool enough = true;
        for (std::size_t i = 0; enough && i < s.ingredients.size(); ++i)
        {
            enough = s.ingredients[i]->Amount() >= static_cast<double>(s.quantity[i]);
        }
        if (enough)
        {
            for (std::size_t i = 0; i < s.ingredients.size(); ++i)
            {
                s.ingredients[i]->SetAmount(s.ingredients[i]->Amount() - static_cast<double>(s.quantity[i]));
            }
            s.ticks = 0;
            s.working = true;
        }
        return 0.0;
    }

    static void Tick(BoostModel& b, std::int64_t dt)
    {
        b.ticks += std::max<std::int64_t>(dt, 0);
        b.recordReset = true;
        b.recordTicks = b.ticks;
    }

    static void Evaluate(MissionModel& m)
    {
        if (m.current != m.written)
        {
            m.recordProgress = static_cast<float>(m.current / m.target);
            m.written = m.current;
        }
    }
};

// ---- the game's shape: routines on the scheduler, deliveries and sales through the hubs ----

struct World
{
    Dravik::State::GameState state;
    Dravik::Events::GameEvents events;
    Corvane::Scheduling::Scheduler scheduler{100};
    Economy economy;

    void OnDelivered(IResourceItem* entry, double amount, Dravik::State::DepositState*) { Sell(entry, amount); }
    void OnProduced(IResourceItem* entry, double amount) { Sell(entry, amount); }
    void OnGain(double amount) { economy.Gained(amount); }

    void Sell(IResourceItem* entry, double amount)
    {
        if (const double value = economy.Sell(entry, amount); value != 0.0)
        {
            events.Wallet.OnGainSoftCurrency(value);
        }
    }
};

Routine MineRoutine(World& w, DepositModel& d)
{
    for (;;)
    {
        w.economy.Mine(d, w.state.DeltaTime);
        co_yield nullptr;
    }
}

Routine TransportRoutine(World& w, DepositModel& d)
{
    for (;;)
    {
        if (w.economy.Ship(d, w.state.DeltaTime))
        {
            for (int i = 0; i < kOres; ++i)
            {
                const double carried = w.economy.Unload(d, i);
                w.events.Resources.OnDelivered(&d.resources[i], carried, nullptr);
            }
            w.economy.Docked(d);
        }
        co_yield nullptr;
    }
}

Routine ProductionRoutine(World& w, SlotModel& s)
{
    for (;;)
    {
        if (const double out = w.economy.Produce(s, w.state.DeltaTime); out != 0.0)
        {
            w.events.Resources.OnProduced(&s.item, out);
        }
        co_yield nullptr;
    }
}

Routine BoostRoutine(World& w, BoostModel& b)
{
    while (b.Active())
    {
        Economy::Tick(b, w.state.DeltaTime);
        co_yield nullptr;
    }
}

Routine MissionRoutine(MissionModel& m)
{
    while (m.Active())
    {
        Economy::Evaluate(m);
        co_yield nullptr;
    }
}

// The tutorial's routine polls its current objective each step.
Routine TutorialRoutine(World& w)
{
    for (;;)
    {
        ++w.economy.tutorialChecks;
        co_yield nullptr;
    }
}

// The same arithmetic, step by step, with no scheduler, coroutine or event in between. The step length is read
// from the state each step, as the routines read it.
void BareSteps(Economy& economy, const Dravik::State::GameState& state, std::int64_t steps)
{
    for (std::int64_t step = 0; step < steps; ++step)
    {
        for (auto& d : economy.deposits)
        {
            economy.Mine(d, state.DeltaTime);
        }
        for (auto& d : economy.deposits)
        {
            if (economy.Ship(d, state.DeltaTime))
            {
                for (int i = 0; i < kOres; ++i)
                {
                    const double carried = economy.Unload(d, i);
                    economy.Gained(economy.Sell(&d.resources[i], carried));
                }
                economy.Docked(d);
            }
        }
        for (auto& s : economy.slots)
        {
            if (const double out = economy.Produce(s, state.DeltaTime); out != 0.0)
            {
                economy.Gained(economy.Sell(&s.item, out));
            }
        }
        for (auto& b : economy.boosts)
        {
            if (b.Active())
            {
                Economy::Tick(b, state.DeltaTime);
            }
        }
        for (auto& m : economy.missions)
        {
            if (m.Active())
            {
                Economy::Evaluate(m);
            }
        }
        ++economy.tutorialChecks;
        benchmark::ClobberMemory();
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
        w.events.Resources.Produced.Subscribe<&World::OnProduced>(&w);
        w.events.Wallet.GainSoftCurrency.Subscribe<&World::OnGain>(&w);
        for (auto& d : w.economy.deposits)
        {
            w.scheduler.Schedule(MineRoutine(w, d));
            w.scheduler.Schedule(TransportRoutine(w, d));
        }
        for (auto& s : w.economy.slots)
        {
            w.scheduler.Schedule(ProductionRoutine(w, s));
        }
        for (auto& b : w.economy.boosts)
        {
            w.scheduler.Schedule(BoostRoutine(w, b));
        }
        for (auto& m : w.economy.missions)
        {
            w.scheduler.Schedule(MissionRoutine(m));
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

// CPU time of the calling thread in milliseconds: the ratio compares work done, not time spent waiting for a core.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1000.0 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e6;
}

// The bare loop's best CPU time over a few runs on a fresh economy, in milliseconds: the ratio's yardstick.
double BareMilliseconds(std::int64_t steps)
{
    double best = 0.0;
    for (int run = 0; run < 3; ++run)
    {
        Economy economy;
        Dravik::State::GameState state;
        state.DeltaTime = OfflineSystem::StepTicks;
        const double start = ThreadMilliseconds();
        BareSteps(economy, state, steps);
        const double took = ThreadMilliseconds() - start;
        benchmark::DoNotOptimize(economy.cash);
        best = run == 0 ? took : std::min(best, took);
    }
    return best;
}

void BM_OfflineReplay(benchmark::State& state)
{
    const double hours = static_cast<double>(state.range(0));
    const std::int64_t ticks = AllowanceTicks(hours);
    const auto steps = ticks / OfflineSystem::StepTicks;
    Replay replay;
    replay.offline->AdvanceTime(ticks); // warm-up: every routine's frame exists and the lists have their room
    long long allocations = 0;
    double best = 0.0;
    for (auto _ : state)
    {
        const long long before = bench::Allocations();
        const double start = ThreadMilliseconds();
        replay.offline->AdvanceTime(ticks);
        const double took = ThreadMilliseconds() - start;
        allocations = bench::Allocations() - before;
        best = best == 0.0 ? took : std::min(best, took);
    }
    // Best against best: both sides lose the same to a busy machine only at their worst.
    const double replayMs = best;
    const double bareMs = BareMilliseconds(steps);
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["routines"] = static_cast<double>(replay.world.scheduler.Count());
    state.counters["heap_allocations_per_replay"] = static_cast<double>(allocations);
    state.counters["replay_best_ms"] = replayMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio_to_bare"] = replayMs / bareMs;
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

void BM_BareLoop(benchmark::State& state)
{
    const std::int64_t steps = AllowanceTicks(static_cast<double>(state.range(0))) / OfflineSystem::StepTicks;
    Economy economy;
    Dravik::State::GameState gameState;
    gameState.DeltaTime = OfflineSystem::StepTicks;
    for (auto _ : state)
    {
        BareSteps(economy, gameState, steps);
    }
    state.counters["steps"] = static_cast<double>(steps);
    benchmark::DoNotOptimize(economy.cash);
}
BENCHMARK(BM_BareLoop)->Arg(2)->Arg(24)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
