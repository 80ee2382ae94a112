// What the two recipe popups share: one tile per unlocked recipe of their list, in the configuration's order, then
// one purchase tile for the next locked recipe. Both listen to the one purchase event; only the shown one buys.
#pragma once

#include "engine/assets/prefab_registry.h"
#include "framework/menus/i_on_menu_hide_ended.h"
#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "framework/menus/menu.h"

#include <vector>

namespace engine
{
class Node;
} // namespace engine

namespace Dravik::Data
{
class RecipeData;
} // namespace Dravik::Data

namespace Dravik::State
{
class ProductionState;
} // namespace Dravik::State

namespace Dravik::UI
{
class ProductionRecipeDataView;
} // namespace Dravik::UI

namespace Dravik::UI::Popups
{
class ProductionGenericRecipesPopup : public Halbrook::UI::Menu,
                                      public Halbrook::UI::IOnMenuHideEnded,
                                      public Halbrook::UI::IOnMenuLoaded,
                                      public Halbrook::UI::IOnMenuShowStarted,
                                      public Halbrook::UI::IOnMenuHideStarted
{
public:
    struct Parts
    {
        engine::Node* grid = nullptr;
        // Build a node carrying a ProductionItemPurchase / ProductionRecipeDataView under the grid.
        engine::PrefabRegistry::Builder productionItemPurchaseTemplate;
        engine::PrefabRegistry::Builder productionItemTemplate;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }

    virtual void ClosePopup() = 0;
    virtual void Populate();
    virtual void RePopulate();
    virtual void RecipePurchaseAttempt(bool enoughMoney) = 0;
    void OnMenuHideEnded() override;
    // The dim behind it while it is up.
    void OnMenuShowStarted() override;
    void OnMenuHideStarted() override;
    // Fills the popup once it is loaded (after the production screen, whose start cannot reach it yet).
    void OnMenuLoaded() override { Populate(); }

    void CreateRecipeSlot(int i);
    void CreatePurchaseableRecipeSlot();
    void ResetGridToTop();

    const std::vector<ProductionRecipeDataView*>& Tiles() const { return _productionItems; }
    engine::Node* PurchaseTile() const { return _currentPurchaseTile; }

protected:
    void OnDestroy() override;
    // The shared purchase: buy through `purchase`, add the new tile, offer the next; `unlocked` is the state's
    // count after the purchase.
    void Purchase(bool enoughMoney, bool (*purchase)(State::ProductionState&), const std::int32_t& unlocked,
                  const char* analyticsType);
    void Rebuild();
    // Research unlocked recipes outside the popup: tiles for those it lacks, then the next offer.
    void CatchUp(std::int32_t unlocked);
    // The unlocked count as an index into the list: a save that counts more recipes than the data has is held to
    // the list's length.
    int ClampedIndex(std::int32_t unlocked) const;

    Parts _parts;
    State::ProductionState* _productionState = nullptr;
    const std::vector<Data::RecipeData*>* _productionRecipesList = nullptr;
    int _productionRecipesCurrentIndex = 0;
    int _productionRecipesMax = 0;
    engine::Node* _currentPurchaseTile = nullptr;
    std::vector<ProductionRecipeDataView*> _productionItems;
    bool _subscribed = false;
};
} // namespace Dravik::UI::Popups
