// `co_await services.WaitForServiceAsync<T>()`: resumes inside the call that registers the service, before that
// call's plain callbacks run. A waiting frame that is destroyed first drops out of the queue and is never resumed.
#pragma once

#include <algorithm>
#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

namespace Corvane::Services
{
namespace Detail
{
// The one pending completion of a key that every waiter of that key shares.
struct PendingService
{
    void* result = nullptr;
    std::vector<std::coroutine_handle<>> waiters;

    // Resumes the waiters in the order they began to wait. One that is destroyed by an earlier one's code has
    // already left the queue.
    void Complete(void* service)
    {
        result = service;
        while (!waiters.empty())
        {
            std::coroutine_handle<> next = waiters.front();
            waiters.erase(waiters.begin());
            next.resume();
        }
    }
};
} // namespace Detail

template <class T> class ServiceAwaiter
{
public:
    // Already registered: completes without suspending.
    explicit ServiceAwaiter(T* ready) : _ready(ready), _isReady(true) {}
    explicit ServiceAwaiter(std::shared_ptr<Detail::PendingService> pending) : _pending(std::move(pending)) {}
    ServiceAwaiter(ServiceAwaiter&& other) noexcept
        : _ready(other._ready), _isReady(other._isReady), _pending(std::move(other._pending)),
          _handle(std::exchange(other._handle, {}))
    {
    }
    ServiceAwaiter(const ServiceAwaiter&) = delete;
    ServiceAwaiter& operator=(const ServiceAwaiter&) = delete;
    ServiceAwaiter& operator=(ServiceAwaiter&&) = delete;
    ~ServiceAwaiter()
    {
        if (_handle && _pending)
        {
            auto& waiters = _pending->waiters;
            waiters.erase(std::remove(waiters.begin(), waiters.end(), _handle), waiters.end());
        }
    }

    bool await_ready() const noexcept { return _isReady; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        _handle = handle;
        _pending->waiters.push_back(handle);
    }
    T* await_resume() noexcept
    {
        _handle = {};
        return _isReady ? _ready : static_cast<T*>(_pending->result);
    }

private:
    T* _ready = nullptr;
    bool _isReady = false;
    std::shared_ptr<Detail::PendingService> _pending;
    std::coroutine_handle<> _handle;
};
} // namespace Corvane::Services
