// The game-logic tick as the rest of the game sees it (registered as IScheduler in the service registry).
#pragma once

#include "framework/scheduling/i_routine.h"
#include "framework/scheduling/routine.h"

#include <cstddef>
#include <cstdint>

namespace Corvane::Scheduling
{
class IScheduler
{
public:
    virtual ~IScheduler() = default;
    virtual std::uint32_t StepCount() const = 0;
    virtual void SetStepCount(std::uint32_t stepCount) = 0;
    virtual std::size_t Count() const = 0;
    // The returned routine stays valid until the first Update that finds it done.
    virtual IRoutine* Schedule(Routine routine) = 0;
    virtual IRoutine* Schedule(Routine routine, bool immediately) = 0;
    virtual void Update() = 0;
};
} // namespace Corvane::Scheduling
