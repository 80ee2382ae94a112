// A coroutine that waits for services: it runs at once up to its first wait and resumes inside the registering
// call. The object owns the frame: destroying it mid-wait cancels the wait. A failure is logged, not lost.
#pragma once

#include <coroutine>
#include <utility>

namespace Corvane::Services
{
class ServiceTask
{
public:
    struct promise_type
    {
        ServiceTask get_return_object() noexcept
        {
            return ServiceTask{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
        bool failed = false;
    };

    ServiceTask() = default;
    ServiceTask(ServiceTask&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    ServiceTask& operator=(ServiceTask&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ServiceTask(const ServiceTask&) = delete;
    ServiceTask& operator=(const ServiceTask&) = delete;
    ~ServiceTask() { Release(); }

    bool IsDone() const { return !_handle || _handle.done(); }
    bool Failed() const { return _handle && _handle.promise().failed; }

private:
    explicit ServiceTask(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    void Release()
    {
        if (_handle)
        {
            _handle.destroy();
            _handle = {};
        }
    }

    std::coroutine_handle<promise_type> _handle;
};
} // namespace Corvane::Services
