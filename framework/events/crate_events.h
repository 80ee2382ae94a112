// Crate card claims.
#pragma once

#include "framework/events/event_table.h"

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_CRATE_EVENTS(X) X(ClaimSciencePointsCard, OnClaimSciencePointsCard, (), (), (), ())

namespace Dravik::Events
{
class CrateEvents
{
public:
    DRAVIK_CRATE_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
