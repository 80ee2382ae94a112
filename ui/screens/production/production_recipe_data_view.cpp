/*
 * Fills a recipe tile from a RecipeData, then keeps its batch time current and switches between
 * its two faces. SetUp stores the recipe, writes picture, name and time, and builds the normal and
 * the info ingredient rows together, so ShowInfo and HideInfo just toggle nodes. Each frame Update
 * compares the recipe's time with the one last written and rewrites the label on a change.
 * Choosing the tile hands the stored recipe to the UI event hub.
 */
#include "ui/screens/production/production_recipe_data_view.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "framework/events/game_events.h"
#include "game/data/recipe_data.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/screens/production/production_ingredient_view.h"
#include "ui/screens/production/production_ui.h"
#include "ui/theme/theme.h"

namespace Dravik::UI
{
namespace
{
void AddRow(engine::Node* container, const engine::PrefabRegistry::Builder& builder,
            const Data::IngredientQuantityData& ingredient)
{
    if (container == nullptr || !builder)
    {
        return;
    }
    engine::Node* row = builder(*container);
    if (auto* view = row != nullptr ? row->GetComponent<ProductionIngredientView>() : nullptr)
    {
        view->SetUpRecipeData(&ingredient, false);
    }
}

void Show(engine::Label* label, bool on)
{
    if (label != nullptr)
    {
        label->GetNode().SetActive(on);
    }
}
} // namespace

// Rows are appended and earlier ones stay, so a second call on the same tile would list the
// ingredients twice. A null recipe is stored but leaves the tile's contents as they were, and
// Update then has nothing to follow.
void ProductionRecipeDataView::SetUp(Data::RecipeData* recipeData)
{
    _recipe = recipeData;
    if (_recipe == nullptr)
    {
        return;
    }
    GetNode().SetName("Recipe-" + _recipe->Name());
    if (_parts.recipeImage != nullptr)
    {
        _parts.recipeImage->SetText(Theme::Default().IconGlyph(_recipe->Image()));
        _parts.recipeImage->SetColor(_recipe->Tint());
    }
    ScreenTexts::BindName(_parts.temporalName, _recipe->Name());
    TimeFormatting();
    for (const Data::IngredientQuantityData& ingredient : _recipe->Ingredients())
    {
        AddRow(_parts.ingredientContainer, _parts.ingredientTemplate, ingredient);
        AddRow(_parts.ingredientContainerInfo, _parts.ingredientTemplateInfo, ingredient);
    }
    if (_parts.ingredientContainerInfo != nullptr)
    {
        // Start on the normal face, the same state HideInfo restores.
        _parts.ingredientContainerInfo->SetActive(false);
    }
}

void ProductionRecipeDataView::TimeFormatting()
{
    if (_recipe == nullptr)
    {
        return;
    }
    // Time() is the base time with TimeX applied.
    lastRecipeTime = _recipe->Time();
    ProductionUi::TimeText(ProductionUi::WholeSeconds(static_cast<double>(lastRecipeTime)), _timeText);
    if (_parts.timeToComplete != nullptr)
    {
        _parts.timeToComplete->SetText(_timeText);
    }
}

void ProductionRecipeDataView::Update()
{
    // A level upgrade or a production boost changes TimeX.
    if (_recipe != nullptr && _recipe->Time() != lastRecipeTime)
    {
        // TimeFormatting stores the new time, which ends the mismatch: on a change from 60 to 45
        // the label is written once, and the next frame compares 45 with 45.
        TimeFormatting();
    }
}

void ProductionRecipeDataView::ProductionSlotSelected()
{
    if (Events::GameEvents* hubs = ProductionUi::Hubs())
    {
        hubs->UI.OnProductionItemSelected(_recipe);
    }
}

// The hidden time label still receives text from TimeFormatting, so it is current when HideInfo
// brings it back.
void ProductionRecipeDataView::ShowInfo()
{
    if (_parts.ingredientContainer != nullptr)
    {
        _parts.ingredientContainer->SetActive(false);
    }
    Show(_parts.recipeImage, false);
    Show(_parts.temporalName, false);
    Show(_parts.timeToComplete, false);
    if (_parts.ingredientContainerInfo != nullptr)
    {
        _parts.ingredientContainerInfo->SetActive(true);
    }
}

void ProductionRecipeDataView::HideInfo()
{
    if (_parts.ingredientContainer != nullptr)
    {
        _parts.ingredientContainer->SetActive(true);
    }
    Show(_parts.recipeImage, true);
    Show(_parts.temporalName, true);
    Show(_parts.timeToComplete, true);
    if (_parts.ingredientContainerInfo != nullptr)
    {
        _parts.ingredientContainerInfo->SetActive(false);
    }
}
} // namespace Dravik::UI
