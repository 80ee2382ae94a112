// A game-logic routine: a C++20 coroutine that yields between steps. `co_yield nullptr;` (or any plain value) ends
// the step; `co_yield Other();` runs Other nested, starting at once within the same step, and the outer routine
// continues in the step in which Other ends. `co_yield Sleep{n};` ends the step and asks the scheduler not to
// advance the routine again before n steps have passed (an input change or a catch-up may resume it earlier; see
// Scheduler). Frames come from FramePool, so stepping allocates nothing.
#pragma once

#include "framework/scheduling/frame_pool.h"
#include "framework/scheduling/i_routine.h"
#include "framework/scheduling/i_stack_provider.h"

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace Corvane::Scheduling
{
// What a routine yields to sleep: the next advance comes `steps` steps later (at least 1), or when the scheduler
// wakes its sleepers; Forever waits for that alone.
struct Sleep
{
    static constexpr std::uint64_t Forever = UINT64_MAX;
    std::uint64_t steps = 1;
};

class alignas(64) Routine final : public IRoutine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Continues the outer routine at once when the yielded routine is empty or has already ended.
    struct NestedAwaiter
    {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type
    {
        Routine get_return_object() noexcept { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        NestedAwaiter yield_value(Routine&& routine) noexcept
        {
            Handle yielded = std::exchange(routine._root, {});
            routine._currentRoutine = {};
            if (!yielded || yielded.done())
            {
                if (yielded)
                {
                    yielded.destroy();
                }
                return {true};
            }
            nested = yielded;
            return {false};
        }

        std::suspend_always yield_value(Sleep wait) noexcept
        {
            sleep = wait.steps < 1 ? 1 : wait.steps;
            return {};
        }

        template <class T>
        requires(!std::same_as<std::remove_cvref_t<T>, Routine> && !std::same_as<std::remove_cvref_t<T>, Sleep>)
            std::suspend_always yield_value(T&&) noexcept
        {
            sleep = 0;
            return {};
        }

        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { FramePool::Free(block, size); }

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type()
        {
            if (nested)
            {
                nested.destroy();
            }
        }

        // The routine this one yielded and waits for; owned here, so destroying a frame frees its whole chain.
        Handle nested;
        std::exception_ptr exception;
        // What the last yield asked for: 0 for a plain value (the next step), else the steps of a Sleep.
        std::uint64_t sleep = 0;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() override;

    bool IsDone() const override { return !_currentRoutine; }
    // Ends the routine and frees its frames. Called from inside its own step, it only marks it: the frames are
    // freed when the step returns.
    void Stop() override;
    // Advances the routine by one step; a routine that throws is logged and ended.
    void Update() override;
    // The same step as Update for the scheduler's walk: true while the routine still runs afterwards. The common
    // step (one frame resumed, suspended on a plain value) stays inline; nesting, ends and failures go out of line.
    bool Step();
    // After a step that left the routine running: 0 when it yielded a plain value, else the steps of its Sleep.
    std::uint64_t PendingSleep() const { return _currentRoutine ? _currentRoutine.promise().sleep : 0; }

    // Takes a stack from the provider; the stack goes back when the routine ends or is stopped.
    void Attach(IStackProvider<Handle>* provider);

private:
    enum class Phase : unsigned char
    {
        Idle,
        Running,
        StopRequested,
    };

    explicit Routine(Handle handle) : _currentRoutine(handle), _root(handle) {}
    void ComputeFrame();
    // After `current` came back from a resume: true when the step goes on with another frame (a nested routine
    // that starts, or the outer one that continues).
    bool Settle(Handle current);
    bool FinishStep(Handle current);
    void EndStep() noexcept;
    void Finish() noexcept;

    // What a step reads comes first, so that the walk touches one cache line per routine.
    Handle _currentRoutine;
    Phase _phase = Phase::Idle;
    IStackProvider<Handle>* _stackProvider = nullptr;
    IStackProvider<Handle>::Stack _routineStack;
    Handle _root;
};

inline bool Routine::Step()
{
    const Handle current = _currentRoutine;
    if (!current || _phase != Phase::Idle) [[unlikely]]
    {
        return !IsDone();
    }
    _phase = Phase::Running;
    current.resume();
    if (!current.done() && !current.promise().nested && _phase == Phase::Running) [[likely]]
    {
        _phase = Phase::Idle;
        return true;
    }
    return FinishStep(current);
}
} // namespace Corvane::Scheduling
