/*
 * Runs one job at a time, either whole inside Start or one slice per frame from the hook added in
 * the constructor. _next counts the steps done so far. Once it reaches the job's step count,
 * Finish runs the job's callback and then the actions that WhenIdle queued.
 */
#include "game/offline/replay_executor.h"

#include "engine/core/engine.h"
#include "game/core/main_thread.h"

#include <algorithm>
#include <optional>
#include <utility>

ReplayExecutor::ReplayExecutor(engine::Engine& engine, Dravik::Core::MainThread* mainThread, std::int64_t stepsPerFrame)
    : _engine(&engine), _mainThread(mainThread), _stepsPerFrame(std::max<std::int64_t>(1, stepsPerFrame))
{
    _hook = _engine->AddFrameHook(engine::FramePhase::BeforeUpdate, [this](engine::Engine&) { RunSlice(); });
}

ReplayExecutor::~ReplayExecutor()
{
    if (_engine != nullptr)
    {
        _engine->RemoveFrameHook(_hook);
    }
}

bool ReplayExecutor::Start(Job job)
{
    if (_running)
    {
        return false;
    }
    _running = true;
    _job = std::move(job);
    _next = 0;
    if (IsInline())
    {
        RunSteps(_job.steps);
        Finish();
    }
    else if (_job.steps <= 0)
    {
        Finish();
    }
    return true;
}

void ReplayExecutor::WhenIdle(std::function<void()> action)
{
    if (!action)
    {
        return;
    }
    if (_running)
    {
        _whenIdle.push_back(std::move(action));
        return;
    }
    action();
}

void ReplayExecutor::RunSlice()
{
    if (!_running)
    {
        return;
    }
    // The last slice is cut to what is left: at 8,000 steps a frame, a job of 20,000 runs 8,000,
    // 8,000 and 4,000.
    RunSteps(std::min(_stepsPerFrame, _job.steps - _next));
    if (_next >= _job.steps)
    {
        Finish();
    }
}

void ReplayExecutor::RunToEnd()
{
    if (!_running)
    {
        return;
    }
    RunSteps(_job.steps - _next);
    Finish();
}

void ReplayExecutor::RunSteps(std::int64_t count)
{
    if (count <= 0 || (!_job.step && !_job.slice))
    {
        _next += std::max<std::int64_t>(0, count);
        return;
    }
    // Lives until this function returns, so Finish and its callbacks run after the main thread has
    // its role back.
    std::optional<Dravik::Core::MainThread::WorkerScope> asWorker;
    if (_mainThread != nullptr)
    {
        asWorker.emplace(*_mainThread);
    }
    try
    {
        if (_job.slice)
        {
            _job.slice(_next, _next + count);
            _next += count;
        }
        else
        {
            for (std::int64_t end = _next + count; _next < end; ++_next)
            {
                _job.step(_next);
            }
        }
    }
    catch (...)
    {
        // A failing step must not leave the replay stuck half way; the scope gives the main thread back.
        asWorker.reset();
        _next = _job.steps;
        Finish();
        throw;
    }
}

void ReplayExecutor::Finish()
{
    // The job is moved out and _running cleared before `done` runs, so `done` may call Start
    // without being refused or having its own job overwritten.
    Job finished = std::exchange(_job, {});
    _running = false;
    if (finished.done)
    {
        finished.done();
    }
    // Actions may start a new replay; what they ask for then waits for that one.
    std::vector<std::function<void()>> pending = std::exchange(_whenIdle, {});
    for (std::size_t i = 0; i < pending.size(); ++i)
    {
        if (_running)
        {
            // With A, B and C pending and A starting a replay, B and C go back in front of
            // whatever was queued meanwhile, which keeps request order.
            _whenIdle.insert(_whenIdle.begin(), pending.begin() + static_cast<std::ptrdiff_t>(i), pending.end());
            return;
        }
        pending[i]();
    }
}
