/*
 * Steps a coroutine together with the routines nested in it. Update resumes the innermost one,
 * Settle decides from how it suspended whether another runs in the same step, and Finish releases
 * everything. The phase keeps a step from being re-entered and delays a stop requested during it.
 */
#include "framework/scheduling/routine.h"

#include "engine/core/log.h"

#include <stdexcept>
#include <string>

namespace Corvane::Scheduling
{
// Only the two handles move; provider and stack stay with the source, so move a routine before it
// is attached.
Routine::Routine(Routine&& other) noexcept
    : _currentRoutine(std::exchange(other._currentRoutine, {})), _root(std::exchange(other._root, {}))
{
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        Finish();
        _root = std::exchange(other._root, {});
        _currentRoutine = std::exchange(other._currentRoutine, {});
        // Assigning during a step cancels a pending stop, which was meant for the old body.
        if (_phase == Phase::StopRequested)
        {
            _phase = Phase::Running;
        }
    }
    return *this;
}

Routine::~Routine() { Finish(); }

void Routine::Attach(IStackProvider<Handle>* provider)
{
    if (_stackProvider != nullptr || IsDone())
    {
        return;
    }
    _stackProvider = provider;
    _routineStack = provider->GetStack();
}

void Routine::Stop()
{
    if (IsDone())
    {
        return;
    }
    // A frame cannot be destroyed while its own code is running, so the stop waits for EndStep.
    if (_phase != Phase::Idle)
    {
        _phase = Phase::StopRequested;
        return;
    }
    // Told before Finish, which clears the provider.
    if (_stackProvider != nullptr)
    {
        _stackProvider->RoutineStopped(this);
    }
    Finish();
}

void Routine::Update()
{
    if (_phase != Phase::Idle || IsDone())
    {
        return;
    }
    _phase = Phase::Running;
    ComputeFrame();
    EndStep();
}

// Completes a step whose first resume the caller has already made; the phase must be Running, or
// Settle declines to go on.
bool Routine::FinishStep(Handle current)
{
    if (Settle(current))
    {
        ComputeFrame();
    }
    EndStep();
    return !IsDone();
}

void Routine::EndStep() noexcept
{
    const bool stop = _phase == Phase::StopRequested;
    _phase = Phase::Idle;
    if (stop)
    {
        Finish();
    }
}

// If A waits on B, B starts in the same step, and when B ends A resumes in it too. A suspend
// without a nested routine ends the step.
void Routine::ComputeFrame()
{
    while (_currentRoutine && _phase == Phase::Running)
    {
        const Handle current = _currentRoutine;
        current.resume();
        if (!Settle(current))
        {
            return;
        }
    }
}

bool Routine::Settle(Handle current)
{
    if (_phase != Phase::Running)
    {
        return false;
    }
    if (!current.done())
    {
        if (current.promise().nested)
        {
            _routineStack.push_back(current);
            _currentRoutine = current.promise().nested;
            return true;
        }
        return false;
    }
    // A body that throws ends at its final suspend, so only an ended frame can hold a failure.
    if (current.promise().exception) [[unlikely]]
    {
        std::string what = "unknown error";
        try
        {
            std::rethrow_exception(current.promise().exception);
        }
        catch (const std::exception& e)
        {
            what = e.what();
        }
        catch (...)
        {
        }
        engine::Log::Error("Scheduler: a routine failed and was ended: " + what);
        // A failure in a nested routine ends the outer ones as well; they never see the exception.
        Finish();
        return false;
    }
    if (_routineStack.empty())
    {
        Finish();
        return false;
    }
    const Handle outer = _routineStack.back();
    _routineStack.pop_back();
    // The ended inner frame is freed and its handle cleared, or the outer's next plain suspend
    // would be taken for another nested wait.
    outer.promise().nested.destroy();
    outer.promise().nested = {};
    _currentRoutine = outer;
    return true;
}

// Handles and provider are cleared as they are released, so a repeated call does nothing more.
void Routine::Finish() noexcept
{
    _currentRoutine = {};
    _routineStack.clear();
    if (_stackProvider != nullptr)
    {
        _stackProvider->ReturnStack(std::move(_routineStack));
        _routineStack = {};
        _stackProvider = nullptr;
    }
    if (_root)
    {
        _root.destroy();
        _root = {};
    }
}
} // namespace Corvane::Scheduling
