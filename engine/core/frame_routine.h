// Frame routines: C++20 coroutines owned by a node and resumed once per frame, after the Update calls.
//
//   engine::FrameRoutine Blink(engine::Node& node)
//   {
//       co_await engine::WaitSeconds(0.5f);          // scaled time
//       co_await engine::WaitRealSeconds(0.5f);      // unscaled time, runs on at timeScale 0
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([&] { return ready; });
//       co_await Other(node);                        // nested: its first step runs at once
//       co_await tween;                              // anything that implements IFrameWait
//   }
//   RoutineHandle handle = component.StartRoutine(Blink(node));
//
// Starting a routine runs its first step inside the starting call. A wait that is already met when awaited
// (a true condition, a done IFrameWait, a nested routine that ends in its first step) goes on at once; time and
// frame waits always let at least one frame pass. Frames come from a pool of size-bucketed free lists, so once
// warmed up, starting, resuming and ending routines allocates nothing. An exception escaping a routine is logged
// and ends that routine (and any routine it is nested in).
#pragma once

#include "engine/core/frame_wait.h"

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine
{
class Component;
class FrameRoutine;
class Time;

namespace detail
{
struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

// One wait of a suspended routine. Lives in the coroutine frame (the co_await operand) while the routine waits.
class RoutineWait
{
public:
    // Called as the routine suspends; true when the wait is already met and the routine goes on at once.
    virtual bool Begin(const Time& time) = 0;
    // Polled once per later frame until it answers true.
    virtual bool Ready(const Time& time) = 0;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(RoutineCoroutine routine);
    void await_resume() const noexcept {}

protected:
    virtual ~RoutineWait() = default;
};

struct RoutinePromise
{
    // Pooled frames (see frame_pool.cpp).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    FrameRoutine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(RoutineCoroutine routine) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Every promise: the outermost routine of its chain, and the routine awaiting this one.
    RoutinePromise* root = this;
    RoutineCoroutine parent;

    // Outermost promise only: the state of the whole chain.
    RoutineCoroutine leaf;            // the innermost routine, the one to resume
    RoutineWait* wait = nullptr;      // what the leaf waits on (null: the next frame)
    std::int64_t waitFrame = 0;       // frame in which it suspended; polled only in later frames
    const Time* time = nullptr;       // time of the owner's engine while the chain runs
    const Component* owner = nullptr; // the component that started it, if any
    std::uint64_t id = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};
} // namespace detail

// The return type of a frame routine. Owns the coroutine until it is started (Node/Component::StartRoutine) or
// awaited from another routine; a routine that is neither never runs.
class FrameRoutine
{
public:
    using promise_type = detail::RoutinePromise;

    FrameRoutine() = default;
    FrameRoutine(FrameRoutine&& other) noexcept : _coroutine(std::exchange(other._coroutine, {})) {}
    FrameRoutine& operator=(FrameRoutine&& other) noexcept;
    ~FrameRoutine();

    bool IsValid() const { return static_cast<bool>(_coroutine); }

    // Awaiting a routine nests it in the awaiting one: it runs its first step at once, and the awaiting routine
    // goes on in the same frame as it ends. Stopping the outer routine stops the nested one.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(detail::RoutineCoroutine parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend struct detail::RoutinePromise;
    friend class Node;
    explicit FrameRoutine(detail::RoutineCoroutine coroutine) : _coroutine(coroutine) {}
    detail::RoutineCoroutine Release() { return std::exchange(_coroutine, {}); }

    detail::RoutineCoroutine _coroutine;
};

// Goes on in the next frame.
class NextFrame final : public detail::RoutineWait
{
public:
    bool Begin(const Time&) override { return false; }
    bool Ready(const Time&) override { return true; }
};

// Goes on in the first frame whose scaled time since start is at least `seconds` later. Stalls at timeScale 0.
class WaitSeconds final : public detail::RoutineWait
{
public:
    explicit WaitSeconds(double seconds) : _seconds(seconds) {}
    bool Begin(const Time& time) override;
    bool Ready(const Time& time) override;

private:
    double _seconds;
    double _until = 0.0;
};

// Like WaitSeconds on unscaled (real) time: unaffected by the time scale.
class WaitRealSeconds final : public detail::RoutineWait
{
public:
    explicit WaitRealSeconds(double seconds) : _seconds(seconds) {}
    bool Begin(const Time& time) override;
    bool Ready(const Time& time) override;

private:
    double _seconds;
    double _until = 0.0;
};

// Goes on once the condition is true: at once if it already is, else in the first frame it is found true.
template <class Condition>
requires std::predicate<Condition&>
class WaitUntil final : public detail::RoutineWait
{
public:
    explicit WaitUntil(Condition condition) : _condition(std::move(condition)) {}
    bool Begin(const Time&) override { return static_cast<bool>(_condition()); }
    bool Ready(const Time&) override { return static_cast<bool>(_condition()); }

private:
    Condition _condition;
};

// Goes on once the condition is false.
template <class Condition>
requires std::predicate<Condition&>
class WaitWhile final : public detail::RoutineWait
{
public:
    explicit WaitWhile(Condition condition) : _condition(std::move(condition)) {}
    bool Begin(const Time&) override { return !static_cast<bool>(_condition()); }
    bool Ready(const Time&) override { return !static_cast<bool>(_condition()); }

private:
    Condition _condition;
};

// Goes on once the IFrameWait is done. The reference form needs the object to outlive the wait; the shared form
// keeps it alive.
class WaitFor final : public detail::RoutineWait
{
public:
    explicit WaitFor(const IFrameWait& wait) : _wait(&wait) {}
    explicit WaitFor(std::shared_ptr<const IFrameWait> wait) : _wait(wait.get()), _keep(std::move(wait)) {}
    bool Begin(const Time&) override { return _wait == nullptr || _wait->IsDone(); }
    bool Ready(const Time&) override { return _wait == nullptr || _wait->IsDone(); }

private:
    const IFrameWait* _wait;
    std::shared_ptr<const IFrameWait> _keep;
};

// `co_await someFrameWait;` for anything derived from IFrameWait.
inline WaitFor operator co_await(const IFrameWait& wait) { return WaitFor(wait); }
} // namespace engine
