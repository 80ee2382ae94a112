/*
 * Keeps a grid of recipe tiles in step with an unlocked count. Derived popups set the state, list,
 * maximum and current index, then Populate subscribes to the purchase event and Rebuild creates
 * everything afresh. After that the grid grows in place: Purchase adds the tile just bought, and
 * CatchUp adds those unlocked elsewhere. The current index ties these together, being both the
 * number of unlocked recipes and the position of the next one on offer.
 */
#include "ui/screens/production/production_generic_recipes_popup.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/data/recipe_data.h"
#include "game/state/production_state.h"
#include "ui/screens/production/i_production_analytics.h"
#include "ui/screens/production/production_item_purchase.h"
#include "ui/screens/production/production_recipe_data_view.h"
#include "ui/screens/production/production_ui.h"

#include <algorithm>

namespace Dravik::UI::Popups
{
void ProductionGenericRecipesPopup::Populate()
{
    if (!_subscribed)
    {
        if (Events::GameEvents* hubs = ProductionUi::Hubs())
        {
            hubs->UI.ProductionItemPurchaseAttempt.Subscribe<&ProductionGenericRecipesPopup::RecipePurchaseAttempt>(
                this);
            _subscribed = true;
        }
    }
    Rebuild();
}

void ProductionGenericRecipesPopup::RePopulate() { Rebuild(); }

void ProductionGenericRecipesPopup::OnDestroy()
{
    // Hubs are looked up only if a subscription was made, and may already be gone at teardown, in
    // which case there is nothing to unsubscribe from.
    if (Events::GameEvents* hubs = _subscribed ? ProductionUi::Hubs() : nullptr)
    {
        hubs->UI.ProductionItemPurchaseAttempt.Unsubscribe<&ProductionGenericRecipesPopup::RecipePurchaseAttempt>(this);
    }
    _subscribed = false;
    Menu::OnDestroy();
}

int ProductionGenericRecipesPopup::ClampedIndex(std::int32_t unlocked) const
{
    return std::clamp(static_cast<int>(unlocked), 0, _productionRecipesMax);
}

void ProductionGenericRecipesPopup::Rebuild()
{
    for (auto tile = _productionItems.rbegin(); tile != _productionItems.rend(); ++tile)
    {
        (*tile)->GetNode().SetActive(false);
        engine::Destroy((*tile)->GetNode());
    }
    _productionItems.clear();
    // Without a list the maximum is zero, which pulls the index down to zero as well, so neither
    // kind of tile is created.
    _productionRecipesMax = _productionRecipesList != nullptr ? static_cast<int>(_productionRecipesList->size()) : 0;
    _productionRecipesCurrentIndex = std::min(_productionRecipesCurrentIndex, _productionRecipesMax);
    // With 3 of 8 recipes unlocked, this creates tiles for 0, 1 and 2, and the purchase tile then
    // offers recipe 3.
    for (int j = 0; j < _productionRecipesCurrentIndex; ++j)
    {
        CreateRecipeSlot(j);
    }
    CreatePurchaseableRecipeSlot();
}

void ProductionGenericRecipesPopup::CreateRecipeSlot(int i)
{
    // Unusable indexes and missing parts are skipped silently. Callers rely on this: Purchase may
    // pass -1 when the count is zero, and CatchUp detects a skipped tile by the unchanged tile
    // count.
    if (_productionRecipesList == nullptr || i < 0 || i >= static_cast<int>(_productionRecipesList->size()) ||
        _parts.grid == nullptr || !_parts.productionItemTemplate)
    {
        return;
    }
    engine::Node* node = _parts.productionItemTemplate(*_parts.grid);
    auto* tile = node != nullptr ? node->GetComponent<ProductionRecipeDataView>() : nullptr;
    if (tile == nullptr)
    {
        return;
    }
    tile->SetUp((*_productionRecipesList)[static_cast<std::size_t>(i)]);
    _productionItems.push_back(tile);
    // The purchase tile stays last.
    if (_currentPurchaseTile != nullptr)
    {
        _currentPurchaseTile->SetAsLastSibling();
    }
}

// Replaces the offer using the current index, so callers must update that index first. Once it
// reaches the maximum the old tile is removed and no new one appears.
void ProductionGenericRecipesPopup::CreatePurchaseableRecipeSlot()
{
    if (_currentPurchaseTile != nullptr)
    {
        _currentPurchaseTile->SetActive(false);
        engine::Destroy(*_currentPurchaseTile);
        _currentPurchaseTile = nullptr;
    }
    if (_productionRecipesCurrentIndex >= _productionRecipesMax || _parts.grid == nullptr ||
        !_parts.productionItemPurchaseTemplate)
    {
        return;
    }
    _currentPurchaseTile = _parts.productionItemPurchaseTemplate(*_parts.grid);
    if (auto* tile =
            _currentPurchaseTile != nullptr ? _currentPurchaseTile->GetComponent<ProductionItemPurchase>() : nullptr)
    {
        tile->SetUp((*_productionRecipesList)[static_cast<std::size_t>(_productionRecipesCurrentIndex)]);
    }
}

void ProductionGenericRecipesPopup::Purchase(bool enoughMoney, bool (*purchase)(State::ProductionState&),
                                             const std::int32_t& unlocked, const char* analyticsType)
{
    // Both popups hear the one event: only the one the player sees buys.
    if (!IsActive() || _productionState == nullptr)
    {
        return;
    }
    if (!enoughMoney)
    {
        ProductionUi::Play(UISoundType::CannotPurchase);
        return;
    }
    // The purchase function has the final say: if it returns false, the tiles and index stay
    // untouched.
    if (!purchase(*_productionState))
    {
        ProductionUi::Play(UISoundType::CannotPurchase);
        return;
    }
    // The count has already risen here. Going from 3 to 4 adds the tile for recipe 3, moves the
    // index to 4 and offers recipe 4; `bought` is then 3, the recipe reported to analytics.
    CreateRecipeSlot(ClampedIndex(unlocked) - 1);
    _productionRecipesCurrentIndex = ClampedIndex(unlocked);
    CreatePurchaseableRecipeSlot();
    ProductionUi::Play(UISoundType::PurchaseRecipe);
    const int bought = _productionRecipesCurrentIndex - 1;
    if (auto* analytics = Corvane::Services::ServiceLocator::Instance().Resolve<IProductionAnalytics>();
        analytics != nullptr && bought >= 0 && _productionRecipesList != nullptr)
    {
        analytics->LogResourceUnlocked(analyticsType,
                                       (*_productionRecipesList)[static_cast<std::size_t>(bought)]->Name());
    }
}

void ProductionGenericRecipesPopup::CatchUp(std::int32_t unlocked)
{
    const int target = ClampedIndex(unlocked);
    // Counts existing tiles rather than trusting the index, so recipes that already have one are
    // not added again. With 1 tile and a target of 3, it creates slots 1 and 2.
    while (static_cast<int>(_productionItems.size()) < target)
    {
        const std::size_t before = _productionItems.size();
        CreateRecipeSlot(static_cast<int>(before));
        // A slot that could not be created leaves the size unchanged, and without this exit the
        // loop would never end.
        if (_productionItems.size() == before)
        {
            break;
        }
    }
    _productionRecipesCurrentIndex = target;
    CreatePurchaseableRecipeSlot();
}

// Scrolling back waits until the hide has ended, so the grid does not jump while the popup is
// still visible.
void ProductionGenericRecipesPopup::OnMenuHideEnded() { ResetGridToTop(); }

void ProductionGenericRecipesPopup::OnMenuShowStarted() { ProductionUi::ShowTint(Manager()); }

void ProductionGenericRecipesPopup::OnMenuHideStarted() { ProductionUi::HideTint(Manager()); }

void ProductionGenericRecipesPopup::ResetGridToTop()
{
    if (_parts.grid != nullptr)
    {
        engine::RectTransform& rect = engine::RequireRect(*_parts.grid);
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, 0.0f});
    }
}
} // namespace Dravik::UI::Popups
