/*
 * Fills the tile for one locked recipe and keeps its price color in step with the wallet. SetUp
 * binds the wallet and the recipe, then calls Update, which reruns the affordability test to
 * choose the color. A click repeats that test and raises its answer as an event, so no money moves
 * here.
 */
#include "ui/screens/production/production_item_purchase.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "game/data/recipe_data.h"
#include "game/state/game_state.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/screens/production/production_ui.h"
#include "ui/theme/theme.h"

namespace Dravik::UI
{
void ProductionItemPurchase::SetUp(Data::RecipeData* recipeData)
{
    State::GameState* state = ProductionUi::GameState();
    _walletState = state != nullptr ? &state->Wallet : nullptr;
    _recipeData = recipeData;
    if (_recipeData == nullptr)
    {
        // A null recipe leaves the node name and labels as they were, and Affordable answers false
        // from then on.
        return;
    }
    GetNode().SetName("Recipe-" + _recipeData->Name());
    if (_parts.recipeImage != nullptr)
    {
        _parts.recipeImage->SetText(Theme::Default().IconGlyph(_recipeData->Image()));
        _parts.recipeImage->SetColor(_recipeData->Tint());
    }
    ScreenTexts::BindName(_parts.temporalName, _recipeData->Name());
    if (_parts.priceToPurchase != nullptr)
    {
        _parts.priceToPurchase->SetText(DisplayFormat::DisplayAmount(_recipeData->Cost()));
    }
    Update();
}

bool ProductionItemPurchase::Affordable() const
{
    // The exact price is enough: a balance of 500 affords a recipe that costs 500.
    return _walletState != nullptr && _recipeData != nullptr &&
           _walletState->SoftCurrency >= static_cast<double>(_recipeData->Cost());
}

void ProductionItemPurchase::Update()
{
    if (_parts.priceToPurchase != nullptr)
    {
        _parts.priceToPurchase->SetColor(Affordable() ? ProductionUi::White : ProductionUi::Short);
    }
}

void ProductionItemPurchase::RecipeClicked()
{
    if (Events::GameEvents* hubs = ProductionUi::Hubs())
    {
        hubs->UI.OnProductionItemPurchaseAttempt(Affordable());
    }
}
} // namespace Dravik::UI
