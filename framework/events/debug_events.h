// Developer toggles of the planet view; the planet raisers keep their spelling "Toogle".
#pragma once

#include "framework/events/event_table.h"

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_DEBUG_EVENTS(X)                                                                                         \
    X(TogglePlanet, OnPlanetToogle, (), (), (), ())                                                                    \
    X(TogglePlanetPlane, OnPlanetTooglePlane, (), (), (), ())                                                          \
    X(TogglePlanetStationaryTrees, OnPlanetToogleStationaryTrees, (), (), (), ())                                      \
    X(TogglePlanetMovingTrees, OnPlanetToogleMovingTrees, (), (), (), ())                                              \
    X(ToggleTransportShips, OnToggleTransportShips, (), (), (), ())                                                    \
    X(ToggleDeposits, OnToggleDeposits, (), (), (), ())

namespace Dravik::Events
{
class DebugEvents
{
public:
    DRAVIK_DEBUG_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
