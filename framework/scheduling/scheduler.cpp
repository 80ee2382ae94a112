#include "framework/scheduling/scheduler.h"

#include "engine/core/errors.h"

#include <algorithm>

namespace Corvane::Scheduling
{
Scheduler::Scheduler(int stackPoolAmount)
{
    _unusedStacks.reserve(static_cast<std::size_t>(std::max(stackPoolAmount, 0)));
    for (int i = 0; i < stackPoolAmount; ++i)
    {
        Stack stack;
        stack.reserve(kStackCapacity);
        _unusedStacks.push_back(std::move(stack));
    }
}

Scheduler::~Scheduler()
{
    // Routines first, newest list first: they return their stacks to the pool as they go.
    for (Routine* routine : _delayedRoutines)
    {
        *routine = Routine();
    }
    for (Routine* routine : _routines)
    {
        *routine = Routine();
    }
    _storage.clear();
}

IRoutine* Scheduler::Schedule(Routine routine) { return Schedule(std::move(routine), true); }

IRoutine* Scheduler::Schedule(Routine routine, bool runImmediately)
{
    Routine* entry = TakeSpare();
    *entry = std::move(routine);
    entry->Attach(this);
    if (runImmediately)
    {
        entry->Update();
    }
    _delayedRoutines.push_back(entry);
    _delayedWake.push_back(runImmediately ? NextWake(*entry) : _now + 1);
    return entry;
}

std::uint64_t Scheduler::NextWake(const Routine& routine) const
{
    const std::uint64_t sleep = _sleeping ? routine.PendingSleep() : 0;
    if (sleep == 0)
    {
        return _now + 1;
    }
    return sleep >= kNever - _now ? kNever : _now + sleep;
}

void Scheduler::Update()
{
    if (_updating)
    {
        throw engine::InvalidOperationError("Scheduler.Update called from inside a step");
    }
    _updating = true;
    ++_stepCount;
    ++_now;
    if (!_delayedRoutines.empty())
    {
        for (std::size_t i = _delayedRoutines.size(); i-- > 0;)
        {
            _routines.push_back(_delayedRoutines[i]);
            _wake.push_back(_delayedWake[i]);
            _sleeper.push_back(_delayedRoutines[i]->PendingSleep() != 0 ? 1 : 0);
        }
        _delayedRoutines.clear();
        _delayedWake.clear();
    }
    // Backwards, so that removing a finished routine never moves one that is still to be stepped. Routines
    // scheduled meanwhile join _delayedRoutines, so this list and _wake keep their storage for the whole walk. A
    // sleeper is passed over on one integer compare, with the step count held in a register.
    const std::uint64_t now = _now;
    const std::uint64_t* wake = _wake.data();
    for (std::size_t i = _routines.size(); i-- > 0;)
    {
        if (wake[i] > now)
        {
            continue;
        }
        _cursor = i;
        Routine* routine = _routines[i];
        if (!routine->Step()) [[unlikely]]
        {
            Drop(i);
            continue;
        }
        const std::uint64_t sleep = _sleeping ? routine->PendingSleep() : 0;
        _sleeper[i] = sleep != 0 ? 1 : 0;
        _wake[i] = sleep == 0 ? _now + 1 : (sleep >= kNever - _now ? kNever : _now + sleep);
    }
    _cursor = 0;
    _updating = false;
}

void Scheduler::CatchUp()
{
    if (_catchingUp)
    {
        return;
    }
    _catchingUp = true;
    for (std::size_t i = 0; i < _routines.size(); ++i)
    {
        Routine* routine = _routines[i];
        if (_sleeper[i] == 0 || (_updating && i == _cursor) || routine->IsDone())
        {
            continue;
        }
        // In a walk, the entries below the cursor have not had this step's turn yet.
        _through = _updating && i < _cursor ? _now - 1 : _now;
        if (!routine->Step())
        {
            // Dropped at its next turn.
            _wake[i] = 0;
        }
    }
    _catchingUp = false;
}

void Scheduler::WakeAll()
{
    CatchUp();
    for (std::size_t i = 0; i < _routines.size(); ++i)
    {
        if (_sleeper[i] != 0 && _wake[i] > _now)
        {
            // Entries the walk has passed are advanced in the next step, the others later in this one.
            _wake[i] = _now;
        }
    }
    for (std::uint64_t& wake : _delayedWake)
    {
        wake = std::min(wake, _now + 1);
    }
}

void Scheduler::RoutineStopped(const void* routine)
{
    for (std::size_t i = 0; i < _routines.size(); ++i)
    {
        if (_routines[i] == routine)
        {
            _wake[i] = 0;
        }
    }
}

Scheduler::Stack Scheduler::GetStack()
{
    if (_unusedStacks.empty())
    {
        Stack stack;
        stack.reserve(kStackCapacity);
        return stack;
    }
    // Taken from the back: the pool is a set of equal stacks, and this keeps taking one O(1).
    Stack stack = std::move(_unusedStacks.back());
    _unusedStacks.pop_back();
    return stack;
}

void Scheduler::ReturnStack(Stack stack)
{
    stack.clear();
    _unusedStacks.push_back(std::move(stack));
}

Routine* Scheduler::TakeSpare()
{
    if (_spareRoutines.empty())
    {
        return &_storage.emplace_back();
    }
    Routine* spare = _spareRoutines.back();
    _spareRoutines.pop_back();
    return spare;
}

void Scheduler::Drop(std::size_t index)
{
    _spareRoutines.push_back(_routines[index]);
    const auto at = static_cast<std::ptrdiff_t>(index);
    _routines.erase(_routines.begin() + at);
    _wake.erase(_wake.begin() + at);
    _sleeper.erase(_sleeper.begin() + at);
}
} // namespace Corvane::Scheduling
