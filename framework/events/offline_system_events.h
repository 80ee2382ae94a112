// Progress of the time-away replay, 0 to 1.
#pragma once

#include "framework/events/event_table.h"

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_OFFLINE_SYSTEM_EVENTS(X) X(Progress, OnProgress, (float), (float progress), (progress), ())

namespace Dravik::Events
{
class OfflineSystemEvents
{
public:
    DRAVIK_OFFLINE_SYSTEM_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
