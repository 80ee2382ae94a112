// Research nodes unlocked or locked again, and their effects: exploring, smelter, crafter, planet travel.
#pragma once

#include "framework/events/event_table.h"

namespace Dravik::Data::Research
{
class ResearchData;
} // namespace Dravik::Data::Research

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_RESEARCH_EVENTS(X)                                                                                      \
    X(Researched, OnResearched, (Dravik::Data::Research::ResearchData*),                                               \
      (Dravik::Data::Research::ResearchData * research), (research), ())                                               \
    X(Locked, OnLocked, (Dravik::Data::Research::ResearchData*), (Dravik::Data::Research::ResearchData * research),    \
      (research), ())                                                                                                  \
    X(Explored, OnExplored, (), (), (), ())                                                                            \
    X(SmelterUnlocked, OnSmelterUnlocked, (), (), (), ())                                                              \
    X(CrafterUnlocked, OnCrafterUnlocked, (), (), (), ())                                                              \
    X(PlanetaryTravel, OnPlanetaryTravel, (), (), (), ())

namespace Dravik::Events
{
class ResearchEvents
{
public:
    DRAVIK_RESEARCH_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
