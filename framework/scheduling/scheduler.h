// Steps every scheduled routine once per Update: the routines scheduled since the last step first, in scheduling
// order, then each older batch in its own order. A routine's first step runs inside Schedule.
#pragma once

#include "framework/scheduling/i_scheduler.h"
#include "framework/scheduling/i_stack_provider.h"
#include "framework/scheduling/routine.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Corvane::Scheduling
{
// Final, so that a caller holding a Scheduler (the offline replay) steps it without a virtual call.
class Scheduler final : public IScheduler, public IStackProvider<Routine::Handle>
{
public:
    explicit Scheduler(int stackPoolAmount);
    ~Scheduler() override;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    std::uint32_t StepCount() const override { return _stepCount; }
    void SetStepCount(std::uint32_t stepCount) override { _stepCount = stepCount; }
    std::size_t Count() const override { return _routines.size() + _delayedRoutines.size(); }
    IRoutine* Schedule(Routine routine) override;
    IRoutine* Schedule(Routine routine, bool runImmediately) override;
    void Update() override;
    Stack GetStack() override;
    void ReturnStack(Stack stack) override;

    // Free stacks in the pool (for tests and benchmarks).
    std::size_t UnusedStackCount() const { return _unusedStacks.size(); }

private:
    static constexpr std::size_t kStackCapacity = 10;

    Routine* TakeSpare();
    void Drop(std::size_t index);

    // Declared first so that it outlives the routines, which give their stacks back when destroyed.
    std::vector<Stack> _unusedStacks;
    std::uint32_t _stepCount = 0;
    // Every routine object the scheduler made, at a fixed address (a deque never moves its elements), so that the
    // lists below hold plain pointers and the handle Schedule returns stays valid.
    std::deque<Routine> _storage;
    // Finished routine objects kept for reuse, so that scheduling in steady play allocates nothing either.
    std::vector<Routine*> _spareRoutines;
    std::vector<Routine*> _routines;
    std::vector<Routine*> _delayedRoutines;
    bool _updating = false;
};
} // namespace Corvane::Scheduling
