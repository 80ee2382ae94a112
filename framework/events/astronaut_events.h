// Astronauts placed, withdrawn, promoted and cards gained.
#pragma once

#include "framework/events/event_table.h"

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_ASTRONAUT_EVENTS(X)                                                                                     \
    X(RemoveAstronaut, OnRemoveAstronaut, (), (), (), ())                                                              \
    X(ChooseAstronaut, OnChooseAstronaut, (), (), (), ())                                                              \
    X(LevelUp, OnLevelUp, (), (), (), ())                                                                              \
    X(AstronautCardsChanged, OnAstronautCardsChanged, (), (), (), ())

namespace Dravik::Events
{
class AstronautEvents
{
public:
    DRAVIK_ASTRONAUT_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
