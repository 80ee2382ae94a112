/*
 * Runs the production screen on top of the shared game state. Loading leads to StartUp, which
 * keeps the state, builds the cards and purchase tiles and subscribes to the event hubs; a show
 * then refreshes quantities, picks the tab and follows the relic balance until the hide ends. The
 * selected tab decides which list, popup, level and price a tap works on, and the tapped slot's
 * index is held until a recipe is picked for it. Cards are added in the order of the state's
 * records, so a card's place in its list is also its record's index.
 */
#include "ui/screens/production/production_menu.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/production.h"
#include "game/core/wallet.h"
#include "game/data/production/production_upgrade_config.h"
#include "game/data/recipe_data.h"
#include "game/state/game_state.h"
#include "ui/screens/production/i_production_analytics.h"
#include "ui/screens/production/production_crafting_recipes_popup.h"
#include "ui/screens/production/production_level_button.h"
#include "ui/screens/production/production_menu_prefab.h"
#include "ui/screens/production/production_recipe_state_view.h"
#include "ui/screens/production/production_slot_purchase.h"
#include "ui/screens/production/production_smelting_recipes_popup.h"
#include "ui/screens/production/production_tab_button.h"
#include "ui/screens/production/production_ui.h"
#include "ui/screens/production/production_upgrade_popup.h"

#include <algorithm>

namespace Dravik::UI::Menus
{
void ProductionMenu::Register(engine::PrefabRegistry& prefabs) { ProductionMenuPrefab::Register(prefabs); }

engine::Node* ProductionMenu::Build(engine::Node& parent) { return ProductionMenuPrefab::BuildMenu(parent); }

namespace
{
using Corvane::Services::ServiceLocator;
using Data::Production::ProductionUpgradeConfig;

// The row of a level: levels past the table repeat its last row.
const ProductionUpgradeConfig* RowOf(bool smelter, int level)
{
    const Data::GameConfig* config = ProductionUi::Config();
    if (config == nullptr)
    {
        return nullptr;
    }
    const auto& table = smelter ? config->SmelterUpgradeConfig() : config->CrafterUpgradeConfig();
    // An empty table has no last row, and size() - 1 below would wrap around. Callers take the
    // null as no arrow and no upgrade.
    if (table.empty())
    {
        return nullptr;
    }
    // With five rows, level -1 reads row 0, level 3 reads row 3 and level 9 reads row 4. The clamp
    // to 0 has to come before the cast: a negative level cast first would become a huge index and
    // end on the last row.
    const std::size_t index = static_cast<std::size_t>(std::max(level, 0));
    return &table[std::min(index, table.size() - 1)];
}

// 1 / time factor; a factor that is not a positive number has no speed to show.
float SpeedOf(float timeFactor) { return timeFactor > 0.0f ? 1.0f / timeFactor : 0.0f; }
} // namespace

void ProductionMenu::OnMenuLoaded()
{
    MenuWithCustomAnimation::OnMenuLoaded();
    if (State::GameState* state = ProductionUi::GameState())
    {
        StartUp(*state);
        return;
    }
    // The state may arrive after this menu is gone, so the callback keeps a handle and tests it
    // instead of holding a bare this.
    engine::Handle<ProductionMenu> self(this);
    ServiceLocator::Instance().WaitForService<State::GameState>(
        [self](State::GameState* state)
        {
            if (self && state != nullptr)
            {
                self.Get()->StartUp(*state);
            }
        });
}

// Does its work once, however often it is called. The state pointers are set first because the
// slot builders return early without them.
void ProductionMenu::StartUp(State::GameState& state)
{
    if (_started)
    {
        return;
    }
    _started = true;
    _gameState = &state;
    _productionState = &state.Production;
    FixGridSizeProperties();
    PopulateSlots();
    Subscribe();
}

// These events are followed whether the screen is shown or hidden, so research can add a card to a
// hidden grid. The relic balance is followed separately, from show to hide.
void ProductionMenu::Subscribe()
{
    Events::GameEvents* hubs = ProductionUi::Hubs();
    if (hubs == nullptr || _subscribed)
    {
        return;
    }
    hubs->UI.ProductionSlotSelected.Subscribe<&ProductionMenu::SlotPressed>(this);
    hubs->UI.ProductionItemSelected.Subscribe<&ProductionMenu::ItemPressed>(this);
    hubs->UI.ProductionSlotPurchaseAttempt.Subscribe<&ProductionMenu::SlotPurchaseAttempt>(this);
    hubs->Research.CrafterUnlocked.Subscribe<&ProductionMenu::ResearchCrafterUnlocked>(this);
    hubs->Research.SmelterUnlocked.Subscribe<&ProductionMenu::ResearchSmelterUnlocked>(this);
    _subscribed = true;
}

// The relic listener has its own flag because it comes and goes with the shows. A menu destroyed
// while shown still has it, so it is released here too.
void ProductionMenu::Unsubscribe()
{
    Events::GameEvents* hubs = ProductionUi::Hubs();
    if (hubs == nullptr)
    {
        return;
    }
    if (_subscribed)
    {
        hubs->UI.ProductionSlotSelected.Unsubscribe<&ProductionMenu::SlotPressed>(this);
        hubs->UI.ProductionItemSelected.Unsubscribe<&ProductionMenu::ItemPressed>(this);
        hubs->UI.ProductionSlotPurchaseAttempt.Unsubscribe<&ProductionMenu::SlotPurchaseAttempt>(this);
        hubs->Research.CrafterUnlocked.Unsubscribe<&ProductionMenu::ResearchCrafterUnlocked>(this);
        hubs->Research.SmelterUnlocked.Unsubscribe<&ProductionMenu::ResearchSmelterUnlocked>(this);
        _subscribed = false;
    }
    if (_listeningRelics)
    {
        hubs->Wallet.HardCurrencyChanged.Unsubscribe<&ProductionMenu::UpdateLevelInfo>(this);
        _listeningRelics = false;
    }
}

void ProductionMenu::OnDestroy()
{
    Unsubscribe();
    MenuWithCustomAnimation::OnDestroy();
}

void ProductionMenu::FixGridSizeProperties()
{
    for (engine::GridLayoutGroup* grid : _parts.gridProperties)
    {
        if (grid != nullptr)
        {
            grid->SetCellSize({CellWidth, CellHeight});
        }
    }
}

void ProductionMenu::PopulateSlots()
{
    PopulateSmeltingSlots();
    PopulateCraftingSlots();
    PopulatePopups();
}

void ProductionMenu::PopulateSmeltingSlots()
{
    // A card or a purchase tile already in place means this grid was filled before, and filling it
    // again would double the cards.
    if (!_smeltingSlots.empty() || _purchaseableSmeltingSlot != nullptr || _productionState == nullptr)
    {
        return;
    }
    for (std::size_t pos = 0; pos < _productionState->Smelting.size(); ++pos)
    {
        CreateOneProductionSlot(0, static_cast<int>(pos), _smeltingSlots);
    }
    // Created after the cards, so the offer stands behind the last of them.
    CreateOnePurchaseSlot(0, _purchaseableSmeltingSlot);
}

void ProductionMenu::PopulateCraftingSlots()
{
    if (!_craftingSlots.empty() || _purchaseableCraftingSlot != nullptr || _productionState == nullptr)
    {
        return;
    }
    for (std::size_t pos = 0; pos < _productionState->Crafting.size(); ++pos)
    {
        CreateOneProductionSlot(1, static_cast<int>(pos), _craftingSlots);
    }
    CreateOnePurchaseSlot(1, _purchaseableCraftingSlot);
}

// The popups' group loads after this screen's: a popup not loaded yet fills itself when it is.
void ProductionMenu::PopulatePopups()
{
    if (auto* crafting = ProductionUi::LoadedMenu<Popups::ProductionCraftingRecipesPopup>(Manager()))
    {
        crafting->Populate();
    }
    if (auto* smelting = ProductionUi::LoadedMenu<Popups::ProductionSmeltingRecipesPopup>(Manager()))
    {
        smelting->Populate();
    }
}

void ProductionMenu::RePopulatePopups()
{
    if (auto* crafting = ProductionUi::LoadedMenu<Popups::ProductionCraftingRecipesPopup>(Manager()))
    {
        crafting->RePopulate();
    }
    if (auto* smelting = ProductionUi::LoadedMenu<Popups::ProductionSmeltingRecipesPopup>(Manager()))
    {
        smelting->RePopulate();
    }
}

// Builds the card for one record and appends it to the list. Callers must have checked
// _productionState, which is used here without a test. A position outside the records, or a
// missing grid, template or card component, adds nothing and leaves the list as it was.
void ProductionMenu::CreateOneProductionSlot(int listIndex, int pos, std::vector<ProductionRecipeStateView*>& list)
{
    if (listIndex != 0 && listIndex != 1)
    {
        engine::Log::Error(WrongListMessage);
        return;
    }
    auto& records = listIndex == 0 ? _productionState->Smelting : _productionState->Crafting;
    engine::Node* grid = _parts.gridContainer[static_cast<std::size_t>(listIndex)];
    if (pos < 0 || static_cast<std::size_t>(pos) >= records.size() || grid == nullptr || !_parts.productionSlotTemplate)
    {
        return;
    }
    engine::Node* node = _parts.productionSlotTemplate(*grid);
    auto* card = node != nullptr ? node->GetComponent<ProductionRecipeStateView>() : nullptr;
    if (card == nullptr)
    {
        return;
    }
    card->SetSmeltSlot(listIndex == 0);
    // The card gets a pointer to the record itself. The state keeps ownership, and the record
    // stays where it is when the list around it grows.
    card->SetUp(records[static_cast<std::size_t>(pos)].get(), pos);
    list.push_back(card);
}

// Writes the new tile into the caller's member. When no tile is built the member keeps its old
// value, so callers either find it null or clear it with DestroyTile beforehand.
void ProductionMenu::CreateOnePurchaseSlot(int listIndex, engine::Node*& tile)
{
    if (listIndex != 0 && listIndex != 1)
    {
        engine::Log::Error(WrongListMessage);
        return;
    }
    if (_productionState == nullptr)
    {
        return;
    }
    const float price = listIndex == 0 ? Core::Production::GetSmelterPrice(*_productionState)
                                       : Core::Production::GetCrafterPrice(*_productionState);
    engine::Node* grid = _parts.gridContainer[static_cast<std::size_t>(listIndex)];
    // A price of exactly -1 builds no offer, and the grid then ends with its last card.
    if (price == -1.0f || grid == nullptr || !_parts.productionSlotPurchaseTemplate)
    {
        return;
    }
    tile = _parts.productionSlotPurchaseTemplate(*grid);
    if (auto* purchase = tile != nullptr ? tile->GetComponent<ProductionSlotPurchase>() : nullptr)
    {
        purchase->SetSmeltingSlot(listIndex == 0);
        purchase->SetUp();
    }
}

// Clears the caller's pointer as well, so a second call returns at once and the member does not
// keep a node that is about to be freed.
void ProductionMenu::DestroyTile(engine::Node*& tile)
{
    if (tile == nullptr)
    {
        return;
    }
    // Out of the grid now; freed at the end of the frame, so a tile destroyed by its own click finishes the click.
    tile->SetActive(false);
    engine::Destroy(*tile);
    tile = nullptr;
}

void ProductionMenu::OnMenuShowStarted()
{
    if (_parts.craftButton != nullptr)
    {
        // The constructor's tab responds only if Crafter is set. The flag is read when a show
        // starts, so a change during a show counts from the next one.
        _parts.craftButton->SetInteractable(_gameState != nullptr && _gameState->Crafter);
    }
    UpdateAllQuantities(_smeltingSlots);
    UpdateAllQuantities(_craftingSlots);
    // A tab requested while hidden counts for one show; without a request the refinery opens,
    // whichever tab was used last.
    const int tab = _requestedTab.value_or(0);
    _requestedTab.reset();
    // Which building is open is told once, on the first frame of the show, after the opening chose its tab.
    _announceTab = true;
    SetListContainers(tab);
    // A show that starts before the previous hide has ended finds the flag still set and does not
    // subscribe twice.
    if (!_listeningRelics)
    {
        if (Events::GameEvents* hubs = ProductionUi::Hubs())
        {
            hubs->Wallet.HardCurrencyChanged.Subscribe<&ProductionMenu::UpdateLevelInfo>(this);
            _listeningRelics = true;
        }
    }
}

void ProductionMenu::Update()
{
    MenuWithCustomAnimation::Update();
    if (_announceTab)
    {
        // Cleared before the event goes out, so a tab switch made by a listener counts as an
        // ordinary switch and raises its own event.
        _announceTab = false;
        if (Events::GameEvents* hubs = ProductionUi::Hubs())
        {
            hubs->Production.OnBuildingTapped(_currentTabSelected);
        }
    }
}

void ProductionMenu::OnMenuHideStarted()
{
    // A show that is hidden before its first frame no longer announces a building.
    _announceTab = false;
    if (Events::GameEvents* hubs = ProductionUi::Hubs())
    {
        hubs->Production.OnMenuClosed();
    }
}

void ProductionMenu::OnMenuHideEnded()
{
    if (_listeningRelics)
    {
        if (Events::GameEvents* hubs = ProductionUi::Hubs())
        {
            hubs->Wallet.HardCurrencyChanged.Unsubscribe<&ProductionMenu::UpdateLevelInfo>(this);
        }
        _listeningRelics = false;
    }
    ResetGridsToTop();
}

void ProductionMenu::TabPressed(int i)
{
    if (i != 0 && i != 1)
    {
        return;
    }
    if (!IsActive())
    {
        _requestedTab = i;
        return;
    }
    // The opening already answers with the bottom bar's sound: a tab chosen by the opening itself is silent.
    const bool opening = _announceTab;
    SetListContainers(i);
    if (!opening)
    {
        ProductionUi::Play(UISoundType::SwitchCategory);
    }
}

// Changes buttons, pages and scroll position only when the tab differs, but refreshes the level in
// either case, since relics or level may have moved while the tab stayed the same. On the first
// show the current tab is 1 and the request is usually 0, so page 0 turns on and page 1 off.
void ProductionMenu::SetListContainers(int i)
{
    if (i != _currentTabSelected)
    {
        for (std::size_t tab = 0; tab < 2; ++tab)
        {
            if (_parts.tabArray[tab] != nullptr)
            {
                _parts.tabArray[tab]->SetButtonActive(static_cast<int>(tab) == i);
            }
            if (_parts.containerArray[tab] != nullptr)
            {
                _parts.containerArray[tab]->SetActive(static_cast<int>(tab) == i);
            }
        }
        _currentTabSelected = i;
        ResetGridsToTop();
        // During a show the first frame tells the world; otherwise a switch does.
        if (!_announceTab)
        {
            if (Events::GameEvents* hubs = ProductionUi::Hubs())
            {
                hubs->Production.OnBuildingTapped(i);
            }
        }
    }
    SetLevelNo(i);
}

// The row at the current level holds the price of the next step: at level 3, row 3 is what going
// to level 4 costs. The arrow needs both a row and enough relics for it; without a row the number
// still shows.
void ProductionMenu::SetLevelNo(int i)
{
    if (_gameState == nullptr || _parts.productionLevelButton == nullptr)
    {
        return;
    }
    const bool smelter = i == 0;
    const int level = smelter ? _gameState->SmelterLevel : _gameState->CrafterLevel;
    const ProductionUpgradeConfig* row = RowOf(smelter, level);
    _parts.productionLevelButton->SetLevel(
        level, row != nullptr && Core::Wallet::CanSpendHC(_gameState->Wallet, static_cast<float>(row->Cost())));
}

// The amount in the event is ignored, because SetLevelNo asks the wallet itself.
void ProductionMenu::UpdateLevelInfo(float) { SetLevelNo(_currentTabSelected); }

void ProductionMenu::ResetGridsToTop()
{
    for (engine::Node* grid : _parts.gridContainer)
    {
        if (grid != nullptr)
        {
            engine::RectTransform& rect = engine::RequireRect(*grid);
            // The prefab anchors and pivots the grid at its top edge, so a y of 0 puts the first
            // row at the top of the viewport.
            rect.SetAnchoredPosition({rect.AnchoredPosition().x, 0.0f});
        }
    }
}

void ProductionMenu::UpdateAllQuantities(const std::vector<ProductionRecipeStateView*>& cards)
{
    for (ProductionRecipeStateView* card : cards)
    {
        card->UpdateProducedQuantityAmount();
    }
}

// The index counts within the open tab's list. It is stored even if the popup is not loaded, and
// ItemPressed later combines it with the tab to find the card.
void ProductionMenu::SlotPressed(int i)
{
    _currentSlotSelected = i;
    Halbrook::UI::Menu* popup = nullptr;
    if (_currentTabSelected == 1)
    {
        popup = ProductionUi::LoadedMenu<Popups::ProductionCraftingRecipesPopup>(Manager());
    }
    else
    {
        popup = ProductionUi::LoadedMenu<Popups::ProductionSmeltingRecipesPopup>(Manager());
    }
    if (popup == nullptr)
    {
        return;
    }
    Manager()->ShowMenu(*popup, true);
    ProductionUi::Play(UISoundType::GeneralButton);
}

void ProductionMenu::ItemPressed(Data::RecipeData* recipeSelected)
{
    const auto& cards = _currentTabSelected == 1 ? _craftingSlots : _smeltingSlots;
    // An index from an older grid (or a save with more slots than cards) picks nothing.
    if (recipeSelected == nullptr || _currentSlotSelected < 0 ||
        static_cast<std::size_t>(_currentSlotSelected) >= cards.size())
    {
        return;
    }
    ProductionRecipeStateView* card = cards[static_cast<std::size_t>(_currentSlotSelected)];
    if (Events::GameEvents* hubs = ProductionUi::Hubs())
    {
        // Raised before the record takes its new item, so a listener can still read the previous
        // one from the record and compare it with the chosen recipe.
        hubs->Production.OnUpdated(card->RecipeState(), recipeSelected);
    }
    if (card->RecipeState() != nullptr)
    {
        card->RecipeState()->Item = recipeSelected->GetResourceItem(true);
    }
    card->FillSlotInformation(recipeSelected);
    Halbrook::UI::Menu* popup = nullptr;
    if (_currentTabSelected == 1)
    {
        popup = ProductionUi::LoadedMenu<Popups::ProductionCraftingRecipesPopup>(Manager());
    }
    else
    {
        popup = ProductionUi::LoadedMenu<Popups::ProductionSmeltingRecipesPopup>(Manager());
    }
    if (popup != nullptr && popup->IsActive())
    {
        Manager()->HideMenu(*popup, true);
    }
    ProductionUi::Play(UISoundType::SelectRecipe);
}

void ProductionMenu::SlotPurchaseAttempt(bool enoughMoney)
{
    if (_productionState == nullptr)
    {
        return;
    }
    if (!enoughMoney)
    {
        ProductionUi::Play(UISoundType::CannotPurchase);
        return;
    }
    // The event carries only the money answer, so the open tab tells which kind of slot is being
    // bought.
    const bool crafting = _currentTabSelected == 1;
    auto& cards = crafting ? _craftingSlots : _smeltingSlots;
    auto& records = crafting ? _productionState->Crafting : _productionState->Smelting;
    engine::Node*& tile = crafting ? _purchaseableCraftingSlot : _purchaseableSmeltingSlot;
    const bool bought = crafting ? Core::Production::PurchaseCrafter(*_productionState)
                                 : Core::Production::PurchaseSmelter(*_productionState);
    if (!bought)
    {
        // The wallet refused after all (the balance moved since the tile looked): nothing changes.
        ProductionUi::Play(UISoundType::CannotPurchase);
        return;
    }
    // The old offer goes first, so that the new card follows the other cards and the next offer
    // comes last. With two cards and three records after the purchase, the new card gets position
    // 2, the third record.
    DestroyTile(tile);
    if (records.size() > cards.size())
    {
        CreateOneProductionSlot(crafting ? 1 : 0, static_cast<int>(cards.size()), cards);
    }
    CreateOnePurchaseSlot(crafting ? 1 : 0, tile);
    ProductionUi::Play(UISoundType::PurchaseRecipe);
}

// Takes the same steps as a purchase without spending anything. The list comes from the event and
// not from the open tab, so the hidden grid may be the one that changes. The offer is rebuilt even
// when no card is added, because its price may have changed or appeared.
void ProductionMenu::ResearchUnlocked(int listIndex)
{
    if (_productionState == nullptr)
    {
        return;
    }
    const bool crafting = listIndex == 1;
    auto& cards = crafting ? _craftingSlots : _smeltingSlots;
    auto& records = crafting ? _productionState->Crafting : _productionState->Smelting;
    engine::Node*& tile = crafting ? _purchaseableCraftingSlot : _purchaseableSmeltingSlot;
    DestroyTile(tile);
    if (records.size() > cards.size())
    {
        CreateOneProductionSlot(listIndex, static_cast<int>(cards.size()), cards);
    }
    CreateOnePurchaseSlot(listIndex, tile);
}

void ProductionMenu::ResearchSmelterUnlocked() { ResearchUnlocked(0); }
void ProductionMenu::ResearchCrafterUnlocked() { ResearchUnlocked(1); }

void ProductionMenu::ShowUpgradeMenu()
{
    if (_currentTabSelected == 1)
    {
        ShowCrafterUpgradeMenu();
    }
    else
    {
        ShowSmelterUpgradeMenu();
    }
}

void ProductionMenu::ShowSmelterUpgradeMenu()
{
    auto* popup = ProductionUi::LoadedMenu<Popups::ProductionUpgradePopup>(Manager());
    if (_gameState == nullptr || popup == nullptr)
    {
        return;
    }
    // The popup shows speeds, not time factors: a SmelterTime of 0.8 appears as 1.25. Without a
    // row both the gain and the cost are passed as 0.
    const ProductionUpgradeConfig* row = RowOf(true, _gameState->SmelterLevel);
    Manager()->ShowMenu(*popup, true);
    popup->Populate(_currentTabSelected, _gameState->SmelterLevel, SpeedOf(_gameState->SmelterTime),
                    row != nullptr ? row->SpeedUpgrade() : 0.0f, row != nullptr ? row->Cost() : 0);
}

void ProductionMenu::ShowCrafterUpgradeMenu()
{
    auto* popup = ProductionUi::LoadedMenu<Popups::ProductionUpgradePopup>(Manager());
    if (_gameState == nullptr || popup == nullptr)
    {
        return;
    }
    const ProductionUpgradeConfig* row = RowOf(false, _gameState->CrafterLevel);
    Manager()->ShowMenu(*popup, true);
    popup->Populate(_currentTabSelected, _gameState->CrafterLevel, SpeedOf(_gameState->CrafterTime),
                    row != nullptr ? row->SpeedUpgrade() : 0.0f, row != nullptr ? row->Cost() : 0);
}

void ProductionMenu::UpgradeLevelPressed()
{
    if (_currentTabSelected == 1)
    {
        UpgradeCrafter();
    }
    else
    {
        UpgradeSmelter();
    }
}

void ProductionMenu::UpgradeSmelter() { Upgrade(true); }
void ProductionMenu::UpgradeCrafter() { Upgrade(false); }

void ProductionMenu::Upgrade(bool smelter)
{
    if (_gameState == nullptr)
    {
        return;
    }
    // References into the game state, so the assignments below change the state itself.
    int& level = smelter ? _gameState->SmelterLevel : _gameState->CrafterLevel;
    float& time = smelter ? _gameState->SmelterTime : _gameState->CrafterTime;
    const ProductionUpgradeConfig* row = RowOf(smelter, level);
    // The row is tested before the wallet, so no relics are spent without one. A refusal leaves
    // level and time factor untouched.
    if (row == nullptr || !Core::Wallet::SpendHC(_gameState->Wallet, static_cast<float>(row->Cost())))
    {
        ProductionUi::Play(UISoundType::CannotPurchase);
        return;
    }
    // Kept for the analytics at the end; the button and popup get the price of the following step
    // instead.
    const int cost = row->Cost();
    // A time factor that is not positive has no speed to add to: the new factor comes from the row alone.
    const float speed = SpeedOf(time) + row->SpeedUpgrade();
    if (speed > 0.0f)
    {
        // Speeds add up, time factors do not. A factor of 0.5 is a speed of 2; a gain of 0.5 makes
        // it 2.5, and the factor becomes 0.4.
        time = 1.0f / speed;
    }
    // From here on the level is the new one, so the next lookup yields the step after the one just
    // bought.
    level += 1;
    const ProductionUpgradeConfig* next = RowOf(smelter, level);
    const int nextCost = next != nullptr ? next->Cost() : 0;
    if (_parts.productionLevelButton != nullptr)
    {
        _parts.productionLevelButton->SetLevel(
            level, next != nullptr && Core::Wallet::CanSpendHC(_gameState->Wallet, static_cast<float>(nextCost)));
    }
    // Comes after the new level and time factor are stored, so the state handed over already holds
    // them.
    if (Data::GameConfig* config = ProductionUi::Config())
    {
        if (smelter)
        {
            config->ApplyAlloyMultipliers(*_gameState);
        }
        else
        {
            config->ApplyItemsMultipliers(*_gameState);
        }
    }
    ProductionUi::Play(UISoundType::StorePurchaseSuccess);
    if (auto* popup = ProductionUi::LoadedMenu<Popups::ProductionUpgradePopup>(Manager()))
    {
        popup->Populate(_currentTabSelected, level, SpeedOf(time), next != nullptr ? next->SpeedUpgrade() : 0.0f,
                        nextCost);
    }
    LogAnalyticsEvents(smelter, cost);
}

// The service is optional: without it nothing is logged and the upgrade stands.
void ProductionMenu::LogAnalyticsEvents(bool isRefineryEvent, int costToUpgrade)
{
    auto* analytics = ServiceLocator::Instance().Resolve<IProductionAnalytics>();
    if (analytics == nullptr)
    {
        return;
    }
    if (isRefineryEvent)
    {
        analytics->LogSpendHC("Refinery Upgrade", static_cast<float>(costToUpgrade));
        analytics->LogRefineryUpgraded();
    }
    else
    {
        analytics->LogSpendHC("Constructor Upgrade", static_cast<float>(costToUpgrade));
        analytics->LogConstructorUpgraded();
    }
}

void ProductionMenu::RePopulateSlots()
{
    for (auto* list : {&_smeltingSlots, &_craftingSlots})
    {
        for (auto card = list->rbegin(); card != list->rend(); ++card)
        {
            (*card)->GetNode().SetActive(false);
            engine::Destroy((*card)->GetNode());
        }
        // The cards are freed later, so the list has to drop its pointers now or later calls would
        // reach dead cards.
        list->clear();
    }
    DestroyTile(_purchaseableSmeltingSlot);
    DestroyTile(_purchaseableCraftingSlot);
    if (_productionState == nullptr)
    {
        State::GameState* state = ProductionUi::GameState();
        if (state == nullptr)
        {
            return;
        }
        _gameState = state;
        _productionState = &state->Production;
    }
    // Planet travel has already reset the production state in the model (its routines still hold the old records
    // until they end): the screen only rebuilds from it.
    RePopulatePopups();
    UpdateAllQuantities(_smeltingSlots);
    UpdateAllQuantities(_craftingSlots);
}
} // namespace Dravik::UI::Menus
