/*
 * Runs nested coroutines as one routine. The root promise holds the shared state: the stop and
 * finish flags, the current wait and the leaf, which is the innermost coroutine to resume.
 * Awaiting a child moves the leaf down and finishing it moves the leaf back up, while a wait
 * registers itself with the root and suspends. Coroutine frames come from a per-thread pool that
 * recycles blocks by size.
 */
#include "engine/core/frame_routine.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <exception>
#include <string>

namespace engine
{
namespace detail
{
namespace
{
constexpr double Epsilon = 1e-7; // sums of fixed deltas land a hair short of whole seconds

// Frames are kept in free lists by size class (powers of two from 64 bytes); larger ones go to the heap.
class FramePool
{
public:
    static constexpr std::size_t SmallestShift = 6;
    static constexpr std::size_t Classes = 11; // 64 B .. 64 KiB

    ~FramePool()
    {
        for (FreeBlock*& head : _free)
        {
            while (head != nullptr)
            {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }

    static std::size_t ClassOf(std::size_t size)
    {
        // Finds the smallest power of two that fits: 100 bytes gives class 1 (128 bytes), while
        // 65537 gives class 11, which is past the last pooled class.
        std::size_t sizeClass = 0;
        while ((std::size_t{1} << (SmallestShift + sizeClass)) < size)
        {
            ++sizeClass;
        }
        return sizeClass;
    }

    void* Allocate(std::size_t size)
    {
        std::size_t sizeClass = ClassOf(size);
        if (sizeClass >= Classes)
        {
            return ::operator new(size);
        }
        if (FreeBlock* block = _free[sizeClass])
        {
            _free[sizeClass] = block->next;
            return block;
        }
        // Allocates the full class size, not the requested one, because the block may later serve
        // a larger request of the same class.
        return ::operator new (std::size_t{1} << (SmallestShift + sizeClass));
    }

    void Free(void* frame, std::size_t size)
    {
        std::size_t sizeClass = ClassOf(size);
        if (sizeClass >= Classes)
        {
            ::operator delete(frame);
            return;
        }
        auto* block = static_cast<FreeBlock*>(frame);
        block->next = _free[sizeClass];
        _free[sizeClass] = block;
    }

private:
    struct FreeBlock
    {
        FreeBlock* next;
    };
    FreeBlock* _free[Classes] = {};
};

FramePool& Pool()
{
    // One pool per thread means the free lists need no lock.
    thread_local FramePool pool;
    return pool;
}
} // namespace

void* RoutinePromise::operator new(std::size_t size) { return Pool().Allocate(size); }

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept { Pool().Free(frame, size); }

FrameRoutine RoutinePromise::get_return_object() noexcept
{
    return FrameRoutine(RoutineCoroutine::from_promise(*this));
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineCoroutine routine) noexcept
{
    RoutinePromise& promise = routine.promise();
    RoutinePromise* root = promise.root;
    // The root has no parent to continue, so the no-op handle gives control back to whoever
    // resumed the routine.
    if (root == &promise)
    {
        root->finished = true;
        return std::noop_coroutine();
    }
    if (root->stopped || root->finished || !promise.parent)
    {
        return std::noop_coroutine();
    }
    // With A awaiting B awaiting C, the end of C makes B the leaf and resumes it at once, in the
    // same frame.
    root->leaf = promise.parent;
    return promise.parent;
}

void RoutinePromise::unhandled_exception() noexcept
{
    // Marks the root even when a child threw, so the whole routine ends and the awaiting parent is
    // not resumed to see the exception.
    root->finished = true;
    try
    {
        throw;
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("frame routine ended by an exception: ") + error.what());
    }
    catch (...)
    {
        Log::Error("frame routine ended by an unknown exception");
    }
}

bool RoutineWait::await_suspend(RoutineCoroutine routine)
{
    RoutinePromise* root = routine.promise().root;
    if (root->stopped || root->finished || root->time == nullptr)
    {
        return true;
    }
    const Time& time = *root->time;
    // True from Begin means there is nothing to wait for; returning false then continues the
    // coroutine without suspending.
    if (Begin(time))
    {
        return false;
    }
    root->wait = this;
    root->waitFrame = time.FrameCount();
    return true;
}
} // namespace detail

FrameRoutine& FrameRoutine::operator=(FrameRoutine&& other) noexcept
{
    if (this != &other)
    {
        if (_coroutine)
        {
            _coroutine.destroy();
        }
        // Emptying the source leaves one owner, so the frame is not destroyed twice.
        _coroutine = std::exchange(other._coroutine, {});
    }
    return *this;
}

FrameRoutine::~FrameRoutine()
{
    if (_coroutine)
    {
        _coroutine.destroy();
    }
}

std::coroutine_handle<> FrameRoutine::await_suspend(detail::RoutineCoroutine parent) noexcept
{
    detail::RoutinePromise* root = parent.promise().root;
    if (root->stopped || root->finished)
    {
        return std::noop_coroutine();
    }
    // Awaiting an empty routine continues the parent immediately.
    if (!_coroutine)
    {
        return parent;
    }
    detail::RoutinePromise& child = _coroutine.promise();
    child.root = root;
    child.parent = parent;
    root->leaf = _coroutine;
    return _coroutine;
}

bool WaitSeconds::Begin(const Time& time)
{
    _until = time.TimeSinceStart() + _seconds;
    return false;
}

// A 0.5 second wait begun at 2.0 ends once the time reaches 2.5, less Epsilon.
bool WaitSeconds::Ready(const Time& time) { return time.TimeSinceStart() + detail::Epsilon >= _until; }

bool WaitRealSeconds::Begin(const Time& time)
{
    // Uses unscaled time, so timeScale neither stretches nor shortens this wait.
    _until = time.UnscaledTimeSinceStart() + _seconds;
    return false;
}

bool WaitRealSeconds::Ready(const Time& time) { return time.UnscaledTimeSinceStart() + detail::Epsilon >= _until; }
} // namespace engine
