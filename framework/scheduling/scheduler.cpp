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
    // Routines first: they return their stacks to the pool as they go.
    _delayedRoutines.clear();
    _routines.clear();
    _spareRoutines.clear();
}

IRoutine* Scheduler::Schedule(Routine routine) { return Schedule(std::move(routine), true); }

IRoutine* Scheduler::Schedule(Routine routine, bool runImmediately)
{
    std::unique_ptr<Routine> entry = TakeSpare();
    *entry = std::move(routine);
    entry->Attach(this);
    if (runImmediately)
    {
        entry->Update();
    }
    Routine* scheduled = entry.get();
    _delayedRoutines.push_back(std::move(entry));
    return scheduled;
}

void Scheduler::Update()
{
    if (_updating)
    {
        throw engine::InvalidOperationError("Scheduler.Update called from inside a step");
    }
    _updating = true;
    ++_stepCount;
    for (std::size_t i = _delayedRoutines.size(); i-- > 0;)
    {
        _routines.push_back(std::move(_delayedRoutines[i]));
    }
    _delayedRoutines.clear();
    // Backwards, so that removing a finished routine never moves one that is still to be stepped.
    for (std::size_t i = _routines.size(); i-- > 0;)
    {
        Routine& routine = *_routines[i];
        if (!routine.IsDone())
        {
            routine.Update();
        }
        if (routine.IsDone())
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

std::unique_ptr<Routine> Scheduler::TakeSpare()
{
    if (_spareRoutines.empty())
    {
        return std::make_unique<Routine>();
    }
    std::unique_ptr<Routine> spare = std::move(_spareRoutines.back());
    _spareRoutines.pop_back();
    return spare;
}

void Scheduler::Drop(std::size_t index)
{
    std::unique_ptr<Routine> finished = std::move(_routines[index]);
    _routines.erase(_routines.begin() + static_cast<std::ptrdiff_t>(index));
    _spareRoutines.push_back(std::move(finished));
}
} // namespace Corvane::Scheduling
