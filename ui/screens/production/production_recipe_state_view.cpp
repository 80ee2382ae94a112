/*
 * Drives a production slot card from the RecipeState it points at. SetUp clears the card and, for
 * an active record, FillSlotInformation builds the ingredient rows and SetProducing switches the
 * card to its set look; ClearSlot and SetEmpty lead back. Update then polls the record each frame
 * for the progress bar and the remaining time, while the recipe-finished event subscribed in Awake
 * refreshes the product amount. Choosing the card sends its slot index to the UI hub, and
 * cancelling deactivates the record before emptying the card.
 */
#include "ui/screens/production/production_recipe_state_view.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "game/data/recipe_data.h"
#include "game/state/i_resource_item.h"
#include "game/state/recipe_state.h"
#include "ui/screens/production/production_ingredient_view.h"
#include "ui/screens/production/production_ui.h"
#include "ui/theme/theme.h"

#include <vector>

namespace Dravik::UI
{
namespace
{
void Show(engine::Node* node, bool on)
{
    if (node != nullptr)
    {
        node->SetActive(on);
    }
}
} // namespace

void ProductionRecipeStateView::Awake()
{
    if (Events::GameEvents* hubs = ProductionUi::Hubs())
    {
        hubs->UI.ProductionRecipeFinished.Subscribe<&ProductionRecipeStateView::OnRecipeFinished>(this);
        _subscribed = true;
    }
}

// The subscription is bound to this component, so it has to end before the component does. The
// flag skips the call where Awake found no hubs, and the hubs are looked up again because they may
// be gone by now.
void ProductionRecipeStateView::OnDestroy()
{
    if (Events::GameEvents* hubs = _subscribed ? ProductionUi::Hubs() : nullptr)
    {
        hubs->UI.ProductionRecipeFinished.Unsubscribe<&ProductionRecipeStateView::OnRecipeFinished>(this);
    }
    _subscribed = false;
}

// SetSmeltSlot has to come first, because the placeholder picture is chosen here and not again
// later. A null or inactive record leaves the card empty.
void ProductionRecipeStateView::SetUp(State::RecipeState* recipeState, int i)
{
    _recipeState = recipeState;
    ClearSlot();
    if (_recipeState != nullptr && _recipeState->Active())
    {
        FillSlotInformation(_recipeState->Recipe());
    }
    if (_parts.productImageInactive != nullptr)
    {
        _parts.productImageInactive->SetText(
            Theme::Default().IconGlyph(_smeltSlot ? _parts.smeltSprite : _parts.craftSprite));
    }
    _slotIndex = i;
}

void ProductionRecipeStateView::FillSlotInformation(Data::RecipeData* recipeSelected)
{
    if (recipeSelected == nullptr)
    {
        return;
    }
    // ClearSlot also ends in SetEmpty, so SetProducing has to come after it, or the card would
    // show the new rows with the empty look.
    ClearSlot();
    if (_parts.ingredientsContainer != nullptr && _parts.ingredientTemplate)
    {
        for (const Data::IngredientQuantityData& ingredient : recipeSelected->Ingredients())
        {
            engine::Node* row = _parts.ingredientTemplate(*_parts.ingredientsContainer);
            if (auto* view = row != nullptr ? row->GetComponent<ProductionIngredientView>() : nullptr)
            {
                view->SetUpRecipeData(&ingredient, true);
            }
        }
    }
    SetProducing(recipeSelected);
}

void ProductionRecipeStateView::SetProducing(Data::RecipeData* recipeSelected)
{
    if (_parts.quantityInWallet != nullptr)
    {
        _parts.quantityInWallet->SetEnabled(true);
    }
    Show(_parts.quantityBackground, true);
    // Reads the item from the slot's record, not from recipeSelected, so the record has to be set
    // before; without one the old text stays.
    UpdateProducedQuantityAmount();
    Show(_parts.crossObject, false);
    Show(_parts.cancelButton, true);
    if (_parts.progressBar != nullptr)
    {
        // The bar's parent is toggled, so whatever frames the bar appears and disappears with it.
        Show(_parts.progressBar->GetNode().Parent(), true);
        _parts.progressBar->SetFillAmount(0.0f);
    }
    if (_parts.productImageActive != nullptr && recipeSelected != nullptr)
    {
        _parts.productImageActive->SetText(Theme::Default().IconGlyph(recipeSelected->Image()));
        _parts.productImageActive->SetColor(recipeSelected->Tint());
    }
    SetActiveImage(true);
}

void ProductionRecipeStateView::SetEmpty()
{
    if (_parts.quantityInWallet != nullptr)
    {
        _parts.quantityInWallet->SetEnabled(false);
    }
    Show(_parts.quantityBackground, false);
    Show(_parts.crossObject, true);
    Show(_parts.cancelButton, false);
    if (_parts.progressBar != nullptr)
    {
        Show(_parts.progressBar->GetNode().Parent(), false);
    }
    if (_parts.timeToComplete != nullptr)
    {
        Show(&_parts.timeToComplete->GetNode(), false);
    }
    SetActiveImage(false);
}

void ProductionRecipeStateView::SetActiveImage(bool state)
{
    if (_parts.cardBackground != nullptr)
    {
        engine::Color color = state ? _parts.cardActive : _parts.cardInactive;
        const engine::Color& tint = state ? _colorActive : _colorInactive;
        // Channels multiply: the inactive card's alpha of 1.0 times the tint's 0.85 gives 0.85
        // with its colour unchanged, and the all-ones active tint leaves cardActive as it is.
        color = engine::Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a);
        _parts.cardBackground->SetColor(color);
    }
    Show(_parts.diamondLineActive, state);
    Show(_parts.diamondLineInactive, !state);
    if (_parts.productImageActive != nullptr)
    {
        Show(&_parts.productImageActive->GetNode(), state);
    }
    if (_parts.productImageInactive != nullptr)
    {
        Show(&_parts.productImageInactive->GetNode(), !state);
    }
}

void ProductionRecipeStateView::ClearSlot()
{
    if (_parts.ingredientsContainer != nullptr)
    {
        // Work on a copy of the list, so the loop does not depend on how the container changes
        // while its children are destroyed.
        std::vector<engine::Node*> rows = _parts.ingredientsContainer->ChildList();
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        {
            // Gone from the container at once, so that the rows a new recipe brings do not sit behind old ones;
            // the node itself is freed at the end of the frame.
            (*row)->SetActive(false);
            engine::Destroy(**row);
        }
    }
    SetEmpty();
}

void ProductionRecipeStateView::UpdateProducedQuantityAmount()
{
    if (_recipeState != nullptr && _recipeState->Item != nullptr && _parts.quantityInWallet != nullptr)
    {
        _parts.quantityInWallet->SetText(DisplayFormat::DisplayAmount(_recipeState->Item->Amount()));
    }
}

void ProductionRecipeStateView::Update()
{
    if (_recipeState == nullptr)
    {
        return;
    }
    engine::Node* time = _parts.timeToComplete != nullptr ? &_parts.timeToComplete->GetNode() : nullptr;
    if (_recipeState->Working)
    {
        if (time != nullptr && !time->IsActiveSelf())
        {
            time->SetActive(true);
        }
        if (_parts.progressBar != nullptr)
        {
            _parts.progressBar->SetFillAmount(_recipeState->CurrentProgress());
        }
        UpdateTime();
    }
    else if (time != nullptr && time->IsActiveSelf())
    {
        // Runs once when a batch stops, since hiding the label makes the test above fail on the
        // next frame.
        time->SetActive(false);
        if (_parts.progressBar != nullptr)
        {
            _parts.progressBar->SetFillAmount(0.0f);
        }
    }
}

void ProductionRecipeStateView::UpdateTime()
{
    const Data::RecipeData* recipe = _recipeState != nullptr ? _recipeState->Recipe() : nullptr;
    if (recipe == nullptr || _parts.timeToComplete == nullptr)
    {
        return;
    }
    // Time() already carries TimeX.
    const double total = static_cast<double>(recipe->Time());
    const double progress = static_cast<double>(_recipeState->CurrentProgress());
    const int remaining = ProductionUi::WholeSeconds(total - total * progress);
    // The label is rewritten when the whole second changes, not every frame. With a total of 40
    // and progress 0.25, 40 - 10 leaves 30, and later frames that still give 30 return here.
    if (remaining == _lastTime)
    {
        return;
    }
    _lastTime = remaining;
    ProductionUi::TimeText(remaining, _timeText);
    _parts.timeToComplete->SetText(_timeText);
}

void ProductionRecipeStateView::ProductionSlotSelected()
{
    if (Events::GameEvents* hubs = ProductionUi::Hubs())
    {
        hubs->UI.OnProductionSlotSelected(_slotIndex);
    }
}

void ProductionRecipeStateView::CancelProduction()
{
    if (_recipeState != nullptr)
    {
        // ClearSlot touches the card alone, so the record is switched off separately; otherwise a
        // later SetUp with it would fill the card again.
        _recipeState->SetActive(false);
    }
    ClearSlot();
}
} // namespace Dravik::UI
