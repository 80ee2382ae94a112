/*
 * Collects actions under a mutex and runs them in batches, outside the lock.
 */
#include "engine/core/main_thread_dispatcher.h"

#include "engine/core/log.h"

#include <exception>
#include <string>

namespace engine
{
void MainThreadDispatcher::Post(std::function<void()> action)
{
    // Calling an empty std::function would throw in Drain, so it is dropped here.
    if (!action)
    {
        return;
    }
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(action));
}

std::size_t MainThreadDispatcher::Drain()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        // Swapping empties the queue and ends the lock before the first action runs, so an action
        // can call Post without deadlock.
        batch.swap(_pending);
    }
    for (auto& action : batch)
    {
        try
        {
            action();
        }
        catch (const std::exception& error)
        {
            Log::Error(std::string("exception in a posted action: ") + error.what());
        }
        catch (...)
        {
            Log::Error("unknown exception in a posted action");
        }
    }
    return batch.size();
}

std::size_t MainThreadDispatcher::PendingCount() const
{
    std::lock_guard lock(_mutex);
    return _pending.size();
}
} // namespace engine
