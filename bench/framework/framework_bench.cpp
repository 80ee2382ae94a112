// Cost of one scheduler step and one event raise, and the heap allocations they make once warmed up (must be 0);
// and the floor under a step: the same number of bare coroutine resumes.
#include "allocation_counter.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/scheduler.h"

#include <benchmark/benchmark.h>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <vector>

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
    const long long allocations = bench::Allocations() - before;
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
    const long long before = bench::Allocations();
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
    const long long before = bench::Allocations();
    for (auto _ : state)
    {
        step();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_SchedulerUpdateWithChurn);

// The floor under a scheduler step: 109 plain coroutines resumed in a row, with no scheduler, no routine object
// and no nesting check, in the late game's mix (six kinds of body, so the resume is an indirect call to several
// targets). What a scheduler step costs above this is the scheduler's own overhead.
struct BareCoroutine
{
    struct promise_type
    {
        BareCoroutine get_return_object() noexcept
        {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        std::suspend_always yield_value(std::nullptr_t) const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

template <int Kind> BareCoroutine BareForever(long long& counter)
{
    for (;;)
    {
        counter += Kind;
        co_yield nullptr;
    }
}

template <int Kind> Routine RoutineForever(long long& counter)
{
    for (;;)
    {
        counter += Kind;
        co_yield nullptr;
    }
}

// The late game's mix in the order a start schedules it: 40 mining, then 40 transport, 19 production, 6 boosts,
// 3 missions, 1 tutorial.
template <class Make> void ScheduleReplayMix(Make&& make)
{
    for (int kind = 0; kind < 2; ++kind)
    {
        for (int i = 0; i < 40; ++i)
        {
            make(kind);
        }
    }
    for (int i = 0; i < 19; ++i)
    {
        make(2);
    }
    for (int i = 0; i < 6; ++i)
    {
        make(3);
    }
    for (int i = 0; i < 3; ++i)
    {
        make(4);
    }
    make(5);
}

template <class Result> Result MakeKind(int kind, long long& counter, Result (*const* makers)(long long&))
{
    return makers[kind](counter);
}

void BM_Bare109CoroutineResumes(benchmark::State& state)
{
    long long counter = 0;
    BareCoroutine (*const makers[])(long long&) = {BareForever<1>, BareForever<2>, BareForever<3>,
                                                   BareForever<4>, BareForever<5>, BareForever<6>};
    std::vector<std::coroutine_handle<>> handles;
    ScheduleReplayMix([&](int kind) { handles.push_back(MakeKind(kind, counter, makers).handle); });
    for (auto _ : state)
    {
        // In scheduling order, as the scheduler walks them.
        for (std::coroutine_handle<> handle : handles)
        {
            handle.resume();
        }
    }
    state.counters["resumes"] = static_cast<double>(handles.size());
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(handles.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    for (std::coroutine_handle<> handle : handles)
    {
        handle.destroy();
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Bare109CoroutineResumes);

// The same 109 bodies as scheduled routines: one scheduler step.
void BM_SchedulerUpdate109Mixed(benchmark::State& state)
{
    long long counter = 0;
    Routine (*const makers[])(long long&) = {RoutineForever<1>, RoutineForever<2>, RoutineForever<3>,
                                             RoutineForever<4>, RoutineForever<5>, RoutineForever<6>};
    Scheduler scheduler(100);
    ScheduleReplayMix([&](int kind) { scheduler.Schedule(MakeKind(kind, counter, makers)); });
    scheduler.Update();
    const long long before = bench::Allocations();
    for (auto _ : state)
    {
        scheduler.Update();
    }
    ReportAllocations(state, before);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(scheduler.Count()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_SchedulerUpdate109Mixed);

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
    const long long before = bench::Allocations();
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
