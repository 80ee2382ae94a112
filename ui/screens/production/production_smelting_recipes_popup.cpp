/*
 * Feeds the shared recipe popup with the alloy recipes. Populate and RePopulate both run Bind
 * first, which points the inherited fields at the current state and configuration, and go on to
 * the base class only when both exist. The alloy unlock count picks the current recipe and is
 * handed to the base's purchase and catch-up steps. Populate also subscribes to the smelter
 * unlock, which OnDestroy undoes.
 */
#include "ui/screens/production/production_smelting_recipes_popup.h"

#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "game/config/game_config.h"
#include "game/core/production.h"
#include "game/state/game_state.h"
#include "ui/screens/production/production_ui.h"

namespace Dravik::UI::Popups
{
bool ProductionSmeltingRecipesPopup::Bind()
{
    State::GameState* state = ProductionUi::GameState();
    Data::GameConfig* config = ProductionUi::Config();
    if (state == nullptr || config == nullptr)
    {
        return false;
    }
    _productionState = &state->Production;
    _productionRecipesList = &config->Alloys();
    _productionRecipesMax = static_cast<int>(_productionRecipesList->size());
    // The unlock count is used as an index: with 5 recipes all unlocked, a raw 5 would lie past
    // the last index, 4.
    _productionRecipesCurrentIndex = ClampedIndex(_productionState->UnlockedAlloys);
    return true;
}

void ProductionSmeltingRecipesPopup::Populate()
{
    // Populate may run many times; the flag keeps it to one subscription and stays false without
    // hubs, so the next Populate tries again.
    if (!_listeningSmelter)
    {
        if (Events::GameEvents* hubs = ProductionUi::Hubs())
        {
            hubs->Research.SmelterUnlocked.Subscribe<&ProductionSmeltingRecipesPopup::SmelterUnlocked>(this);
            _listeningSmelter = true;
        }
    }
    if (Bind())
    {
        ProductionGenericRecipesPopup::Populate();
    }
}

void ProductionSmeltingRecipesPopup::RePopulate()
{
    if (Bind())
    {
        ProductionGenericRecipesPopup::RePopulate();
    }
}

void ProductionSmeltingRecipesPopup::OnDestroy()
{
    if (Events::GameEvents* hubs = _listeningSmelter ? ProductionUi::Hubs() : nullptr)
    {
        hubs->Research.SmelterUnlocked.Unsubscribe<&ProductionSmeltingRecipesPopup::SmelterUnlocked>(this);
    }
    _listeningSmelter = false;
    ProductionGenericRecipesPopup::OnDestroy();
}

void ProductionSmeltingRecipesPopup::SmelterUnlocked()
{
    // The subscription is made before Bind, so the event can arrive after a Bind that failed and
    // left the state null.
    if (_productionState != nullptr)
    {
        CatchUp(_productionState->UnlockedAlloys);
    }
}

void ProductionSmeltingRecipesPopup::RecipePurchaseAttempt(bool enoughMoney)
{
    if (_productionState != nullptr)
    {
        Purchase(enoughMoney, &Core::Production::PurchaseAlloyRecipe, _productionState->UnlockedAlloys,
                 "refinery-recipe");
    }
}

void ProductionSmeltingRecipesPopup::ClosePopup()
{
    ProductionUi::Play(UISoundType::Back);
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
}
} // namespace Dravik::UI::Popups
