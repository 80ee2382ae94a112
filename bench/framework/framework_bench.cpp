// Cost of one scheduler step and one event raise, and the heap allocations they make once warmed up (must be 0).
#include "framework/events/game_events.h"
#include "framework/scheduling/scheduler.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long long> g_allocations{0};
} // namespace

// g++ pairs the replaced operators below with the library's own and warns that free() meets new; they are
// replaced together, so the pairing holds.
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
using Corvane::Scheduling::Scheduler;

Routine Forever(long long& counter)
{
    for (;;)
    {
        ++counter;
        co_yield nullptr;
    }
}

Routine Leg(long long& counter, int steps)
{
    for (int i = 0; i < steps; ++i)
    {
        ++counter;
        co_yield nullptr;
    }
}

// A routine that runs a nested leg and ends, as a transport trip does.
Routine Trip(long long& counter, int steps)
{
    co_yield Leg(counter, steps);
    ++counter;
}

void ReportAllocations(benchmark::State& state, long long before)
{
    const long long allocations = g_allocations.load() - before;
    state.counters["heap_allocations"] = static_cast<double>(allocations);
    if (allocations != 0)
    {
        state.SkipWithError("steady-state step or raise allocated");
    }
}

void BM_SchedulerUpdate110Routines(benchmark::State& state)
{
    long long counter = 0;
    Scheduler scheduler(100);
    for (int i = 0; i < 110; ++i)
    {
        scheduler.Schedule(Forever(counter));
    }
    scheduler.Update();
    const long long before = g_allocations.load();
    for (auto _ : state)
    {
        scheduler.Update();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_SchedulerUpdate110Routines);

// Routines that end and are replaced every step: frames, stacks and routine objects all come from pools.
void BM_SchedulerUpdateWithChurn(benchmark::State& state)
{
    long long counter = 0;
    Scheduler scheduler(100);
    for (int i = 0; i < 110; ++i)
    {
        scheduler.Schedule(Trip(counter, 1 + i % 10));
    }
    auto step = [&]
    {
        const std::size_t before = scheduler.Count();
        scheduler.Update();
        for (std::size_t i = scheduler.Count(); i < before; ++i)
        {
            scheduler.Schedule(Trip(counter, 1 + static_cast<int>(i % 10)));
        }
    };
    for (int i = 0; i < 50; ++i)
    {
        step();
    }
    const long long before = g_allocations.load();
    for (auto _ : state)
    {
        step();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_SchedulerUpdateWithChurn);

struct Handler
{
    double total = 0;
    void OnDelivered(Dravik::State::IResourceItem*, double amount, Dravik::State::DepositState*) { total += amount; }
};

void BM_EventRaiseFiveHandlers(benchmark::State& state)
{
    Dravik::Events::GameEvents events;
    Handler handlers[5];
    for (Handler& handler : handlers)
    {
        events.Resources.Delivered.Subscribe<&Handler::OnDelivered>(&handler);
    }
    events.Resources.OnDelivered(nullptr, 1.0, nullptr);
    const long long before = g_allocations.load();
    for (auto _ : state)
    {
        events.Resources.OnDelivered(nullptr, 1.0, nullptr);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(handlers[0].total);
}
BENCHMARK(BM_EventRaiseFiveHandlers);
} // namespace

BENCHMARK_MAIN();
