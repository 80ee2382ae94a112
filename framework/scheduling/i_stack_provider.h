// Where routines take the stacks of their suspended outer routines from, and give them back to.
#pragma once

#include <vector>

namespace Corvane::Scheduling
{
template <class T> class IStackProvider
{
public:
    using Stack = std::vector<T>;

    virtual ~IStackProvider() = default;
    virtual Stack GetStack() = 0;
    virtual void ReturnStack(Stack stack) = 0;
    // A routine holding one of its stacks was stopped from outside its own step (the scheduler drops it then).
    virtual void RoutineStopped(const void* /*routine*/) {}
};
} // namespace Corvane::Scheduling
