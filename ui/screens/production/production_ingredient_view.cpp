/*
 * Shows an ingredient either as a fixed required quantity or as the player's stock against it.
 * SetUpRecipeData picks the mode and draws the first state; in stock mode Update then polls the
 * amount and redraws on a change. `_lastAmount` holds the amount last drawn and links the two.
 */
#include "ui/screens/production/production_ingredient_view.h"

#include "engine/ui/label.h"
#include "framework/format/display_format.h"
#include "game/data/ingredient_quantity_data.h"
#include "game/state/i_resource_item.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/screens/production/production_ui.h"
#include "ui/theme/theme.h"

#include <string>

namespace Dravik::UI
{
void ProductionIngredientView::SetUpRecipeData(const Data::IngredientQuantityData* ingredient, bool showPlayerAmount)
{
    _ingredientQuantityData = ingredient;
    _updateable = showPlayerAmount;
    Data::IngredientData* resource = ingredient != nullptr ? ingredient->Ingredient() : nullptr;
    if (_parts.ingredientImage != nullptr)
    {
        _parts.ingredientImage->SetText(resource != nullptr ? Theme::Default().IconGlyph(resource->Image())
                                                            : Theme::Default().IconGlyph(""));
        _parts.ingredientImage->SetColor(resource != nullptr ? resource->Tint() : ProductionUi::White);
    }
    if (_parts.ingredientName != nullptr && resource != nullptr)
    {
        ScreenTexts::BindName(_parts.ingredientName, resource->Name());
    }
    if (_parts.ingredientQuantity == nullptr)
    {
        return;
    }
    if (showPlayerAmount)
    {
        // Storing the amount before drawing keeps the next Update from repeating the same text.
        _lastAmount = PlayerAmount();
        ShowAmount(_lastAmount);
        return;
    }
    // Rows can be set up again, so the colour is reset in case stock mode had left it red.
    _parts.ingredientQuantity->SetColor(ProductionUi::White);
    _parts.ingredientQuantity->SetText(ingredient != nullptr ? DisplayFormat::DisplayAmount(ingredient->Quantity())
                                                             : std::string());
}

double ProductionIngredientView::PlayerAmount() const
{
    Data::IngredientData* resource =
        _ingredientQuantityData != nullptr ? _ingredientQuantityData->Ingredient() : nullptr;
    const State::IResourceItem* stock = resource != nullptr ? resource->GetResourceItem(false) : nullptr;
    // A resource without a stock entry counts as zero owned, so its row shows as short whenever
    // any quantity is needed.
    return stock != nullptr ? stock->Amount() : 0.0;
}

void ProductionIngredientView::ShowAmount(double amount)
{
    if (_parts.ingredientQuantity == nullptr || _ingredientQuantityData == nullptr)
    {
        return;
    }
    const std::uint64_t need = _ingredientQuantityData->Quantity();
    std::string text = DisplayFormat::DisplayAmount(amount);
    text += '/';
    text += DisplayFormat::DisplayAmount(need);
    _parts.ingredientQuantity->SetText(text);
    // The comparison uses the unrounded amount: with 5 needed, 4.9 is still short and exactly 5
    // turns white, whatever the formatted text shows.
    _parts.ingredientQuantity->SetColor(amount < static_cast<double>(need) ? ProductionUi::Short : ProductionUi::White);
}

void ProductionIngredientView::Update()
{
    if (!_updateable)
    {
        return;
    }
    const double amount = PlayerAmount();
    // Exact comparison is enough, since the aim is to spot any change from the stored value and
    // skip formatting on idle frames.
    if (amount == _lastAmount)
    {
        return;
    }
    _lastAmount = amount;
    ShowAmount(amount);
}
} // namespace Dravik::UI
