// Choices made on the production and boost screens, and main screens shown or hidden.
#pragma once

#include "framework/events/event_table.h"

#include <typeindex>

namespace Dravik::State
{
// A declaration is enough because the events only pass pointers; a handler that reads the object
// must include its definition.
class BoostState;
} // namespace Dravik::State
namespace Dravik::Data
{
class RecipeData;
} // namespace Dravik::Data

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_MENU_EVENTS(X)                                                                                          \
    X(ProductionSlotSelected, OnProductionSlotSelected, (int), (int slotIndex), (slotIndex), ())                       \
    X(ProductionItemSelected, OnProductionItemSelected, (Dravik::Data::RecipeData*),                                   \
      (Dravik::Data::RecipeData * recipeData), (recipeData), ())                                                       \
    X(ProductionSlotPurchaseAttempt, OnProductionSlotPurchaseAttempt, (bool), (bool enoughMoney), (enoughMoney), ())   \
    X(ProductionItemPurchaseAttempt, OnProductionItemPurchaseAttempt, (bool), (bool enoughMoney), (enoughMoney), ())   \
    X(ProductionRecipeFinished, OnProductionRecipeFinished, (), (), (), ())                                            \
    X(MenuActiveStatusChange, OnMenuActiveStatusChange, (std::type_index), (std::type_index menuType), (menuType), ()) \
    X(BoostTriggered, OnBoostTriggered, (Dravik::State::BoostState*), (Dravik::State::BoostState * boost), (boost),    \
      ())                                                                                                              \
    X(BoostTriggeredSecondButton, OnBoostTriggeredSecondButton, (Dravik::State::BoostState*),                          \
      (Dravik::State::BoostState * boost), (boost), ())

namespace Dravik::Events
{
// Raisers call their handlers directly, before returning, and no row adds a statement to run
// afterwards. MenuActiveStatusChange carries only the screen's type, so a handler cannot tell from
// the argument whether it was shown or hidden. The two boost events keep separate handler lists,
// so subscribing to one does not cover the other.
class MenuEvents
{
public:
    // The first row becomes the member Event<int> ProductionSlotSelected and the method
    // OnProductionSlotSelected(int slotIndex), which raises it with that index.
    DRAVIK_MENU_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
