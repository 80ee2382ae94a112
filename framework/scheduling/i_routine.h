// A running routine as the scheduler and its callers see it.
#pragma once

namespace Corvane::Scheduling
{
class IRoutine
{
public:
    virtual ~IRoutine() = default;
    virtual bool IsDone() const = 0;
    virtual void Stop() = 0;
    virtual void Update() = 0;
};
} // namespace Corvane::Scheduling
