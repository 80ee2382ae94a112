// Runs a long replay (the time away, the time boost) on the main thread in slices of at most a step budget per
// frame, so no game state is ever touched by two threads and the frame keeps its pace. Without an engine it runs
// inline: the whole replay inside Start, as tests and headless tools want.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{
class Engine;
} // namespace engine

namespace Dravik::Core
{
class MainThread;
} // namespace Dravik::Core

class ReplayExecutor
{
public:
    static constexpr std::int64_t DefaultStepsPerFrame = 8'000;

    struct Job
    {
        std::int64_t steps = 0;
        // Step i of steps (0-based); runs inside a slice.
        std::function<void(std::int64_t i)> step;
        // After the last step, outside any slice.
        std::function<void()> done;
        // Steps [begin, end) in one call, in place of `step` when set: one call per slice instead of one per step.
        std::function<void(std::int64_t begin, std::int64_t end)> slice = {};
    };

    // Inline executor.
    ReplayExecutor() = default;
    // Sliced executor: a slice runs at the start of every frame of `engine` (before the update pass), so the frame
    // in which the replay ends already updates normally. `mainThread` (optional) answers
    // IsMainThread false while a slice runs.
    ReplayExecutor(engine::Engine& engine, Dravik::Core::MainThread* mainThread,
                   std::int64_t stepsPerFrame = DefaultStepsPerFrame);
    ~ReplayExecutor();
    ReplayExecutor(const ReplayExecutor&) = delete;
    ReplayExecutor& operator=(const ReplayExecutor&) = delete;

    void SetMainThread(Dravik::Core::MainThread* mainThread) { _mainThread = mainThread; }

    // Starts the job; false (and nothing done) while another replay runs. A job of 0 steps finishes at once.
    bool Start(Job job);
    bool IsRunning() const { return _running; }
    bool IsInline() const { return _engine == nullptr; }
    std::int64_t StepsPerFrame() const { return _stepsPerFrame; }

    // Runs now when no replay runs, else right after the running one ends (in request order). What the session
    // uses for a save asked for during a replay.
    void WhenIdle(std::function<void()> action);

    // One slice of the running job (what the frame hook calls); does nothing when none runs.
    void RunSlice();
    // Runs what is left of the running job now (quit cannot wait for more frames).
    void RunToEnd();

private:
    void RunSteps(std::int64_t count);
    void Finish();

    engine::Engine* _engine = nullptr;
    Dravik::Core::MainThread* _mainThread = nullptr;
    std::int64_t _stepsPerFrame = DefaultStepsPerFrame;
    std::uint64_t _hook = 0;
    bool _running = false;
    Job _job;
    std::int64_t _next = 0;
    std::vector<std::function<void()>> _whenIdle;
};
