/*
 * Turns an exception that escapes a ServiceTask coroutine into a flag on its promise and one error
 * log line.
 */
#include "framework/services/service_task.h"

#include "engine/core/log.h"

#include <exception>
#include <string>

namespace Corvane::Services
{
void ServiceTask::promise_type::unhandled_exception() noexcept
{
    failed = true;
    std::string what = "unknown error";
    try
    {
        // Rethrows the exception being handled to reach its type; valid because the coroutine
        // calls this from its catch handler.
        throw;
    }
    catch (const std::exception& e)
    {
        what = e.what();
    }
    catch (...)
    {
    }
    engine::Log::Error("ServiceLocator: code waiting for a service failed: " + what);
}
} // namespace Corvane::Services
