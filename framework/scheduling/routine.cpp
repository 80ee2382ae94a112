#include "framework/scheduling/routine.h"

#include "engine/core/log.h"

#include <stdexcept>
#include <string>

namespace Corvane::Scheduling
{
Routine::Routine(Routine&& other) noexcept
    : _root(std::exchange(other._root, {})), _currentRoutine(std::exchange(other._currentRoutine, {}))
{
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        Finish();
        _root = std::exchange(other._root, {});
        _currentRoutine = std::exchange(other._currentRoutine, {});
        _stopRequested = false;
    }
    return *this;
}

Routine::~Routine() { Finish(); }

void Routine::Attach(IStackProvider<Handle>* provider)
{
    if (_stackProvider != nullptr || IsDone())
    {
        return;
    }
    _stackProvider = provider;
    _routineStack = provider->GetStack();
}

void Routine::Stop()
{
    if (IsDone())
    {
        return;
    }
    if (_running)
    {
        _stopRequested = true;
        return;
    }
    Finish();
}

void Routine::Update()
{
    if (_running || IsDone())
    {
        return;
    }
    _running = true;
    ComputeFrame();
    _running = false;
    if (_stopRequested)
    {
        Finish();
    }
}

void Routine::ComputeFrame()
{
    while (_currentRoutine && !_stopRequested)
    {
        Handle current = _currentRoutine;
        current.resume();
        if (_stopRequested)
        {
            return;
        }
        if (current.promise().exception)
        {
            std::string what = "unknown error";
            try
            {
                std::rethrow_exception(current.promise().exception);
            }
            catch (const std::exception& e)
            {
                what = e.what();
            }
            catch (...)
            {
            }
            engine::Log::Error("Scheduler: a routine failed and was ended: " + what);
            Finish();
            return;
        }
        if (!current.done())
        {
            if (current.promise().nested)
            {
                _routineStack.push_back(current);
                _currentRoutine = current.promise().nested;
                continue;
            }
            return;
        }
        if (_routineStack.empty())
        {
            Finish();
            return;
        }
        Handle outer = _routineStack.back();
        _routineStack.pop_back();
        outer.promise().nested.destroy();
        outer.promise().nested = {};
        _currentRoutine = outer;
    }
}

void Routine::Finish() noexcept
{
    _currentRoutine = {};
    _stopRequested = false;
    _routineStack.clear();
    if (_stackProvider != nullptr)
    {
        _stackProvider->ReturnStack(std::move(_routineStack));
        _routineStack = {};
        _stackProvider = nullptr;
    }
    if (_root)
    {
        _root.destroy();
        _root = {};
    }
}
} // namespace Corvane::Scheduling
