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

    // Sleeping routines (see Sleep). A sleeping routine keeps its own account of the steps it slept through: when
    // it is resumed it asks CatchingUp (bring the state up to date through Through(), then sleep on) or else it
    // is advanced for step Now() after sleeping through the steps in between.
    // Steps taken, never wrapped and untouched by SetStepCount.
    virtual std::uint64_t Now() const { return StepCount(); }
    virtual bool CatchingUp() const { return false; }
    virtual std::uint64_t Through() const { return Now(); }
    // An input of the sleepers is about to change: each is brought up to date with the old inputs and advanced at
    // its next turn in the walk (later in this step when the walk has not reached it yet).
    virtual void WakeAll() {}
    // Brings every sleeper up to date, so that its state reads as if every routine had been stepped.
    virtual void CatchUp() {}
    // Off: every routine is advanced every step, by its plain per-step code (the reference the sleeping replay
    // must match).
    virtual bool Sleeping() const { return false; }
    virtual void SetSleeping(bool) {}
};
} // namespace Corvane::Scheduling
