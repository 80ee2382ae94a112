// The thread that created the game session. Views ask IsMainThread before UI work; while an offline replay or a
// time boost steps the game in slices on this same thread, an AsWorker scope makes the answer false so views act
// exactly as they would for a worker (skip the event, or flag it for their next frame).
#pragma once

#include <atomic>
#include <thread>

namespace Dravik::Core
{
class MainThread
{
public:
    MainThread() : _id(std::this_thread::get_id()) {}

    bool IsMainThread() const { return std::this_thread::get_id() == _id && _workerScopes.load() == 0; }
    std::thread::id Id() const { return _id; }

    // While it lives, IsMainThread answers false on every thread. Scopes nest.
    class WorkerScope
    {
    public:
        explicit WorkerScope(MainThread& thread) : _thread(&thread) { ++_thread->_workerScopes; }
        ~WorkerScope() { --_thread->_workerScopes; }
        WorkerScope(const WorkerScope&) = delete;
        WorkerScope& operator=(const WorkerScope&) = delete;

    private:
        MainThread* _thread;
    };
    [[nodiscard]] WorkerScope AsWorker() { return WorkerScope(*this); }

private:
    std::thread::id _id;
    std::atomic<int> _workerScopes{0};
};
} // namespace Dravik::Core
