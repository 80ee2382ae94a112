// Work posted from any thread, run on the main thread at the start of each frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine
{
class MainThreadDispatcher
{
public:
    // Thread-safe. Actions run in the order posted.
    void Post(std::function<void()> action);
    // Runs the actions posted before the call (main thread; Engine::Frame calls it first thing). Actions posted
    // while it runs wait for the next drain, so a self-reposting action cannot stall a frame. An exception from an
    // action is logged and the rest still run. Returns how many ran.
    std::size_t Drain();
    std::size_t PendingCount() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};
} // namespace engine
