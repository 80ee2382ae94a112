/*
 * Looks the scheduler up again on every call, so a registry swapped in by Reset is followed.
 */
#include "framework/scheduling/watched.h"

#include "framework/scheduling/i_scheduler.h"
#include "framework/services/service_locator.h"

namespace Corvane::Scheduling
{
void WakeSleepers()
{
    if (auto* scheduler = Services::ServiceLocator::Instance().Resolve<IScheduler>())
    {
        scheduler->WakeAll();
    }
}
} // namespace Corvane::Scheduling
