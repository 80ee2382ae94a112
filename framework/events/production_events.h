// Smelter and crafter slots: bought, cancelled, recipe chosen, boost changes, working state, screen taps.
#pragma once

#include "framework/events/event_table.h"

namespace Dravik::State
{
class RecipeState;
} // namespace Dravik::State
namespace Dravik::Data
{
class RecipeData;
} // namespace Dravik::Data

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_PRODUCTION_EVENTS(X)                                                                                    \
    X(Created, OnCreated, (Dravik::State::RecipeState*), (Dravik::State::RecipeState * state), (state), ())            \
    X(Canceled, OnCanceled, (Dravik::State::RecipeState*), (Dravik::State::RecipeState * state), (state), ())          \
    X(Updated, OnUpdated, (Dravik::State::RecipeState*, Dravik::Data::RecipeData*),                                    \
      (Dravik::State::RecipeState * state, Dravik::Data::RecipeData * recipe), (state, recipe), ())                    \
    X(BoostUpdated, OnBoostUpdated, (), (), (), ())                                                                    \
    X(WorkingStateChanged, OnWorkingStateChanged, (Dravik::State::RecipeState*), (Dravik::State::RecipeState * state), \
      (state), ())                                                                                                     \
    X(BuildingTapped, OnBuildingTapped, (int), (int type), (type), ())                                                 \
    X(MenuClosed, OnMenuClosed, (), (), (), ())

namespace Dravik::Events
{
class ProductionEvents
{
public:
    DRAVIK_PRODUCTION_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
