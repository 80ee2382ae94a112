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
    return entry;
}

void Scheduler::Update()
{
    if (_updating)
    {
        throw engine::InvalidOperationError("Scheduler.Update called from inside a step");
    }
    _updating = true;
    ++_stepCount;
    if (!_delayedRoutines.empty())
    {
        _routines.insert(_routines.end(), _delayedRoutines.rbegin(), _delayedRoutines.rend());
        _delayedRoutines.clear();
    }
    // Backwards, so that removing a finished routine never moves one that is still to be stepped. Routines
    // scheduled meanwhile join _delayedRoutines, so this list keeps its storage for the whole walk.
    for (std::size_t i = _routines.size(); i-- > 0;)
    {
        if (!_routines[i]->Step()) [[unlikely]]
        {
            Drop(i);
        }
    }
    _updating = false;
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
    _routines.erase(_routines.begin() + static_cast<std::ptrdiff_t>(index));
}
} // namespace Corvane::Scheduling
