// The production screen: tab 0 the refinery (smelting slots), tab 1 the constructor (crafting slots). Each tab's
// grid holds one card per saved slot and a tile offering the next slot for cash; the level button opens the
// relic-priced upgrade of the tab. A tap on a card opens the tab's recipe popup, and the chosen recipe goes to
// that slot. The production itself runs in the production system: the screen edits the state and raises events.
// Registered as the prefab "ProductionMenu".
#pragma once

#include "engine/assets/prefab_registry.h"
#include "framework/menus/i_on_menu_hide_ended.h"
#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "ui/shell/i_swipeable.h"
#include "ui/shell/menu_with_custom_animation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine
{
class Button;
class GridLayoutGroup;
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::Data
{
class RecipeData;
} // namespace Dravik::Data

namespace Dravik::State
{
class GameState;
class ProductionState;
} // namespace Dravik::State

namespace Dravik::UI
{
class ProductionLevelButton;
class ProductionRecipeStateView;
class ProductionTabButton;
} // namespace Dravik::UI

namespace Dravik::UI::Menus
{
class ProductionMenu : public MenuWithCustomAnimation,
                       public ISwipeable,
                       public Halbrook::UI::IOnMenuShowStarted,
                       public Halbrook::UI::IOnMenuHideStarted,
                       public Halbrook::UI::IOnMenuHideEnded
{
public:
    static constexpr const char* PrefabName = "ProductionMenu";
    static constexpr const char* WrongListMessage = "0 -> Smelting, 1 -> Crafting, else -> Wrong";
    static constexpr float CellWidth = 400.0f;
    static constexpr float CellHeight = 600.0f;
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    struct Parts
    {
        std::array<ProductionTabButton*, 2> tabArray{};
        std::array<engine::Node*, 2> containerArray{};
        std::array<engine::Node*, 2> gridContainer{};
        std::array<engine::GridLayoutGroup*, 2> gridProperties{};
        engine::PrefabRegistry::Builder productionSlotPurchaseTemplate;
        engine::PrefabRegistry::Builder productionSlotTemplate;
        engine::Button* craftButton = nullptr;
        ProductionLevelButton* productionLevelButton = nullptr;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }

    void OnMenuLoaded() override;
    void OnMenuShowStarted() override;
    void OnMenuHideStarted() override;
    void OnMenuHideEnded() override;

    // Selects the tab and plays the tab sound. Asked for while the screen is not shown, the tab is kept for the
    // next show instead; asked for by the opening itself (before the show's first frame), the show takes it
    // without a second sound or a second building event.
    void TabPressed(int i);
    int GetCurrentTab() const { return _currentTabSelected; }
    int CurrentTabSelected() const { return _currentTabSelected; }
    void ShowUpgradeMenu();
    void UpgradeLevelPressed();
    void RePopulateSlots();

    // Handlers.
    void SlotPressed(int i);
    void ItemPressed(Data::RecipeData* recipeSelected);
    void SlotPurchaseAttempt(bool enoughMoney);
    void ResearchCrafterUnlocked();
    void ResearchSmelterUnlocked();
    void UpdateLevelInfo(float amount);

    const std::vector<ProductionRecipeStateView*>& SmeltingSlots() const { return _smeltingSlots; }
    const std::vector<ProductionRecipeStateView*>& CraftingSlots() const { return _craftingSlots; }
    engine::Node* PurchaseTile(int tab) const
    {
        return tab == 0 ? _purchaseableSmeltingSlot : _purchaseableCraftingSlot;
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void StartUp(State::GameState& state);
    void SetListContainers(int i);
    void SetLevelNo(int i);
    void ResetGridsToTop();
    static void UpdateAllQuantities(const std::vector<ProductionRecipeStateView*>& cards);
    void FixGridSizeProperties();
    void PopulateSlots();
    void PopulateSmeltingSlots();
    void PopulateCraftingSlots();
    void PopulatePopups();
    void RePopulatePopups();
    void CreateOneProductionSlot(int listIndex, int pos, std::vector<ProductionRecipeStateView*>& list);
    void CreateOnePurchaseSlot(int listIndex, engine::Node*& tile);
    void DestroyTile(engine::Node*& tile);
    void ShowSmelterUpgradeMenu();
    void ShowCrafterUpgradeMenu();
    void UpgradeSmelter();
    void UpgradeCrafter();
    void Upgrade(bool smelter);
    void LogAnalyticsEvents(bool isRefineryEvent, int costToUpgrade);
    void ResearchUnlocked(int listIndex);
    void Subscribe();
    void Unsubscribe();

    Parts _parts;
    State::GameState* _gameState = nullptr;
    State::ProductionState* _productionState = nullptr;
    std::vector<ProductionRecipeStateView*> _smeltingSlots;
    std::vector<ProductionRecipeStateView*> _craftingSlots;
    engine::Node* _purchaseableSmeltingSlot = nullptr;
    engine::Node* _purchaseableCraftingSlot = nullptr;
    int _currentTabSelected = 1;
    int _currentSlotSelected = 0;
    // The tab the next show opens on, when one was asked for while hidden.
    std::optional<int> _requestedTab;
    // Set when a show starts; the first frame after it tells the world which building is open (once).
    bool _announceTab = false;
    bool _subscribed = false;
    bool _listeningRelics = false;
    bool _started = false;
};
} // namespace Dravik::UI::Menus
