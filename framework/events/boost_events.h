// Boosts started and boost charges gained.
#pragma once

#include "framework/events/event_table.h"

namespace Dravik::State
{
class BoostState;
} // namespace Dravik::State
namespace Dravik::Data::Boosts
{
class BoostData;
} // namespace Dravik::Data::Boosts

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_BOOST_EVENTS(X)                                                                                         \
    X(Activated, OnActivated, (Dravik::State::BoostState*), (Dravik::State::BoostState * boost), (boost), ())          \
    X(Gained, OnGained, (Dravik::Data::Boosts::BoostData*, int),                                                       \
      (Dravik::Data::Boosts::BoostData * boostData, int amount), (boostData, amount), ())

namespace Dravik::Events
{
class BoostEvents
{
public:
    DRAVIK_BOOST_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
