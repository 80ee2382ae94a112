/*
 * Connects the shared recipe popup to the item recipes and the count of unlocked items. Bind loads
 * the state and list into the base class's fields, and the base then builds the tiles from them,
 * so Bind has to succeed first. A research event can also raise the count, and CrafterUnlocked
 * passes it on to CatchUp.
 */
#include "ui/screens/production/production_crafting_recipes_popup.h"

#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "game/config/game_config.h"
#include "game/core/production.h"
#include "game/state/game_state.h"
#include "ui/screens/production/production_ui.h"

namespace Dravik::UI::Popups
{
bool ProductionCraftingRecipesPopup::Bind()
{
    State::GameState* state = ProductionUi::GameState();
    Data::GameConfig* config = ProductionUi::Config();
    if (state == nullptr || config == nullptr)
    {
        return false;
    }
    _productionState = &state->Production;
    _productionRecipesList = &config->Items();
    // The maximum must be set before ClampedIndex runs, since that is the upper limit it clamps
    // to.
    _productionRecipesMax = static_cast<int>(_productionRecipesList->size());
    _productionRecipesCurrentIndex = ClampedIndex(_productionState->UnlockedItems);
    return true;
}

void ProductionCraftingRecipesPopup::Populate()
{
    // The flag keeps a repeated Populate from subscribing twice, and tells OnDestroy whether there
    // is anything to remove. If the hubs are not there yet, the next Populate tries again.
    if (!_listeningCrafter)
    {
        if (Events::GameEvents* hubs = ProductionUi::Hubs())
        {
            hubs->Research.CrafterUnlocked.Subscribe<&ProductionCraftingRecipesPopup::CrafterUnlocked>(this);
            _listeningCrafter = true;
        }
    }
    if (Bind())
    {
        ProductionGenericRecipesPopup::Populate();
    }
}

void ProductionCraftingRecipesPopup::RePopulate()
{
    if (Bind())
    {
        ProductionGenericRecipesPopup::RePopulate();
    }
}

void ProductionCraftingRecipesPopup::OnDestroy()
{
    if (Events::GameEvents* hubs = _listeningCrafter ? ProductionUi::Hubs() : nullptr)
    {
        hubs->Research.CrafterUnlocked.Unsubscribe<&ProductionCraftingRecipesPopup::CrafterUnlocked>(this);
    }
    _listeningCrafter = false;
    ProductionGenericRecipesPopup::OnDestroy();
}

void ProductionCraftingRecipesPopup::CrafterUnlocked()
{
    // The state is null until Bind has succeeded once; a later Populate reads the count itself.
    if (_productionState == nullptr || _productionState->UnlockedItems <= 0)
    {
        return;
    }
    CatchUp(_productionState->UnlockedItems);
}

void ProductionCraftingRecipesPopup::RecipePurchaseAttempt(bool enoughMoney)
{
    if (_productionState != nullptr)
    {
        // The count is passed by reference, so Purchase reads its value after the buy, not the one
        // before it.
        Purchase(enoughMoney, &Core::Production::PurchaseItemRecipe, _productionState->UnlockedItems,
                 "constructor-recipe");
    }
}

void ProductionCraftingRecipesPopup::ClosePopup()
{
    ProductionUi::Play(UISoundType::Back);
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
}
} // namespace Dravik::UI::Popups
