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
    void RoutineStopped(const void* routine) override;

    std::uint64_t Now() const override { return _now; }
    bool CatchingUp() const override { return _catchingUp; }
    std::uint64_t Through() const override { return _catchingUp ? _through : _now; }
    void WakeAll() override;
    void CatchUp() override;
    bool Sleeping() const override { return _sleeping; }
    void SetSleeping(bool on) override { _sleeping = on; }

    // Free stacks in the pool (for tests and benchmarks).
    std::size_t UnusedStackCount() const { return _unusedStacks.size(); }

private:
    static constexpr std::size_t kStackCapacity = 10;

    static constexpr std::uint64_t kNever = UINT64_MAX;

    Routine* TakeSpare();
    void Drop(std::size_t index);
    // The step at which a routine that just stepped is advanced next.
    std::uint64_t NextWake(const Routine& routine) const;

    // Declared first so that it outlives the routines, which give their stacks back when destroyed.
    std::vector<Stack> _unusedStacks;
    std::uint32_t _stepCount = 0;
    // Every routine object the scheduler made, at a fixed address (a deque never moves its elements), so that the
    // lists below hold plain pointers and the handle Schedule returns stays valid.
    std::deque<Routine> _storage;
    // Finished routine objects kept for reuse, so that scheduling in steady play allocates nothing either.
    std::vector<Routine*> _spareRoutines;
    std::vector<Routine*> _routines;
    // Beside _routines, entry for entry: the step at which each is advanced next (the walk skips it before), and
    // whether it sleeps (yielded a Sleep), so that only sleepers are resumed to catch up.
    std::vector<std::uint64_t> _wake;
    std::vector<unsigned char> _sleeper;
    std::vector<Routine*> _delayedRoutines;
    std::vector<std::uint64_t> _delayedWake;
    std::uint64_t _now = 0;
    // The entry the walk advances; the entries above it have had their turn in this step.
    std::size_t _cursor = 0;
    std::uint64_t _through = 0;
    bool _updating = false;
    bool _catchingUp = false;
    bool _sleeping = true;
};
} // namespace Corvane::Scheduling
