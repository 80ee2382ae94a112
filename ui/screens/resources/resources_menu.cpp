/*
 * Drives the resources screen: three tabs of stock entries, one selected item, and the panel that
 * sells it or stops its automatic selling. Loading fills the tabs from the game state and then
 * subscribes to selection, creation and travel events. Items created on another thread wait in
 * _pendingCreated, guarded by _pendingMutex, until OnEnable or Update binds them. Selection comes
 * in through ResourcesSelected, and Update reads _selectedItem on each pass to choose the panel
 * and its figures. The menu does not own the items, so travel has to drop the selection along with
 * the entries.
 */
#include "ui/screens/resources/resources_menu.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "framework/services/service_locator.h"
#include "framework/sound/ui_sound_type.h"
#include "game/core/main_thread.h"
#include "game/core/wallet.h"
#include "game/state/game_state.h"
#include "game/state/resource_ore_state.h"
#include "game/state/resource_recipe_state.h"
#include "ui/screens/deposit/deposit_upgrade.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/screens/resources/item_display.h"
#include "ui/screens/resources/resources_list.h"

#include <cmath>

namespace Dravik::UI::Menus
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

Events::GameEvents* Hubs() { return Services().Resolve<Events::GameEvents>(); }

// Compares by identity, after converting to the interface pointer so both sides have the same
// type. A result of -1 makes the caller append.
template <class List> int IndexIn(const List& list, const State::IResourceItem* item)
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (static_cast<const State::IResourceItem*>(list[i].get()) == item)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}
} // namespace

ResourcesMenu::~ResourcesMenu() = default;

// Stocks up to the limit sell in whole units: 10.6 at a fraction of 0.5 gives 5.3 and sells 5, and
// a full slider on 10.6 sells 10 and leaves 0.6. Above the limit the product is used as it is.
double ResourcesMenu::SellAmount(double amount, float fraction)
{
    const double sold = amount * static_cast<double>(fraction);
    return amount <= WholeUnitsLimit ? std::trunc(sold) : sold;
}

void ResourcesMenu::OnMenuLoaded()
{
    MenuWithCustomAnimation::OnMenuLoaded();
    if (_parts.sellSlider != nullptr)
    {
        _parts.sellSlider->SetValue(1.0f);
    }
    _state = Services().Resolve<State::GameState>();
    if (_state != nullptr)
    {
        for (const auto& ore : _state->Resources.Ores)
        {
            // Appending while walking the stock already gives the right order, so the position
            // search result is not used during loading.
            Bind(ore.get(), false);
        }
        for (const auto& alloy : _state->Resources.Alloys)
        {
            Bind(alloy.get(), false);
        }
        for (const auto& item : _state->Resources.Items)
        {
            Bind(item.get(), false);
        }
    }
    SetListContainers(0);
    // The flag keeps a second load from subscribing twice, which would handle each event twice,
    // and tells OnDestroy whether there is anything to undo.
    if (Events::GameEvents* hubs = Hubs(); hubs != nullptr && !_subscribed)
    {
        hubs->Resources.Selected.Subscribe<&ResourcesMenu::ResourcesSelected>(this);
        hubs->Resources.Created.Subscribe<&ResourcesMenu::ResourcesCreated>(this);
        hubs->Research.PlanetaryTravel.Subscribe<&ResourcesMenu::OnPlanetaryTravel>(this);
        _subscribed = true;
    }
}

void ResourcesMenu::OnDestroy()
{
    if (Events::GameEvents* hubs = Hubs(); hubs != nullptr && _subscribed)
    {
        // The subscriptions hold this object's address, so they have to go before it does.
        hubs->Resources.Selected.Unsubscribe<&ResourcesMenu::ResourcesSelected>(this);
        hubs->Resources.Created.Unsubscribe<&ResourcesMenu::ResourcesCreated>(this);
        hubs->Research.PlanetaryTravel.Unsubscribe<&ResourcesMenu::OnPlanetaryTravel>(this);
    }
    _subscribed = false;
    Menu::OnDestroy();
}

void ResourcesMenu::SetListContainers(int i)
{
    // Pressing the open tab again keeps the selection; only a real change of tab clears it.
    if (i == _currentTabSelected)
    {
        return;
    }
    for (int j = 0; j < 3; ++j)
    {
        const auto k = static_cast<std::size_t>(j);
        if (_parts.tabList[k] != nullptr)
        {
            _parts.tabList[k]->GetNode().SetActive(j == i);
        }
        if (_parts.tabArray[k] != nullptr)
        {
            _parts.tabArray[k]->SetColor(j == i ? _parts.tabActive : _parts.tabInactive);
        }
    }
    _currentTabSelected = i;
    // Has to follow the assignment above, because ResourcesSelected walks the current tab: this
    // clears the highlights in the tab being opened.
    ResourcesSelected(nullptr);
}

void ResourcesMenu::TabPressed(int i)
{
    SetListContainers(i);
    PlayUiSound(static_cast<int>(UISoundType::SwitchCategory), true);
}

void ResourcesMenu::ResourcesSelected(State::IResourceItem* item)
{
    // Choosing the selected item again is ignored, so its sound is not replayed. Null is let
    // through even when nothing is selected, so that callers can use it to clear highlights.
    if (item != nullptr && item == _selectedItem)
    {
        return;
    }
    // Stored before the tab check, so the selection changes even when there is no list to
    // highlight it in.
    _selectedItem = item;
    if (_currentTabSelected < 0 || _parts.tabList[static_cast<std::size_t>(_currentTabSelected)] == nullptr)
    {
        return;
    }
    for (ItemDisplay* display : *_parts.tabList[static_cast<std::size_t>(_currentTabSelected)])
    {
        display->Select(display->Item == item && item != nullptr);
    }
}

// Picks the tab from the item's concrete type and, for recipes, from its type string. An item that
// matches none of them keeps list at -1 and gets no entry.
void ResourcesMenu::Bind(State::IResourceItem* item, bool atIndex)
{
    if (item == nullptr || _state == nullptr)
    {
        return;
    }
    int list = -1;
    int index = -1;
    if (dynamic_cast<State::ResourceOreState*>(item) != nullptr)
    {
        list = 0;
        index = IndexIn(_state->Resources.Ores, item);
    }
    else if (auto* recipe = dynamic_cast<State::ResourceRecipeState*>(item))
    {
        if (recipe->_type == "AID")
        {
            list = 1;
            index = IndexIn(_state->Resources.Alloys, item);
        }
        else if (recipe->_type == "IID")
        {
            list = 2;
            index = IndexIn(_state->Resources.Items, item);
        }
    }
    if (list < 0 || _parts.tabList[static_cast<std::size_t>(list)] == nullptr)
    {
        return;
    }
    // The stock position is passed only for items created later, which may belong between existing
    // entries; an item not found there has index -1 and is appended.
    _parts.tabList[static_cast<std::size_t>(list)]->Bind(item, atIndex ? index : -1);
}

void ResourcesMenu::ResourcesCreated(State::IResourceItem* item)
{
    if (item == nullptr)
    {
        return;
    }
    const auto* mainThread = Services().Resolve<Core::MainThread>();
    // Building an entry changes the node tree, so off the main thread the item is only queued.
    // Without a MainThread service it is bound directly.
    if (mainThread != nullptr && !mainThread->IsMainThread())
    {
        std::lock_guard lock(_pendingMutex);
        _pendingCreated.push_back(item);
        return;
    }
    Bind(item, true);
}

void ResourcesMenu::BindPendingCreated()
{
    std::vector<State::IResourceItem*> pending;
    {
        std::lock_guard lock(_pendingMutex);
        // Swapping empties the queue under the lock and leaves the binding outside it, so a thread
        // reporting a new item does not wait while nodes are built, and a creation raised during
        // binding cannot lock the mutex twice.
        pending.swap(_pendingCreated);
    }
    for (State::IResourceItem* item : pending)
    {
        Bind(item, true);
    }
}

void ResourcesMenu::OnPlanetaryTravel()
{
    {
        std::lock_guard lock(_pendingMutex);
        _pendingCreated.clear(); // the old planet's entries are gone with it
    }
    for (ResourcesList* list : _parts.tabList)
    {
        if (list != nullptr)
        {
            list->Clear();
        }
    }
    if (_parts.sellSlider != nullptr)
    {
        _parts.sellSlider->SetValue(1.0f);
    }
    // Besides the highlights this clears _selectedItem, which Update and the buttons would
    // otherwise go on reading after the travel.
    ResourcesSelected(nullptr);
}

void ResourcesMenu::SellButtonPressed()
{
    if (_selectedItem == nullptr || _state == nullptr)
    {
        return;
    }
    const float fraction = _parts.sellSlider != nullptr ? _parts.sellSlider->Value() : 1.0f;
    // Worked out once, so the stock taken and the money paid agree: 10.6 units at half the slider
    // sell 5, leave 5.6 and pay 15 at a value of 3.
    const double sold = SellAmount(_selectedItem->Amount(), fraction);
    // The stock is reduced before the event, so listeners find the remaining amount.
    _selectedItem->SetAmount(_selectedItem->Amount() - sold);
    if (Events::GameEvents* hubs = Hubs())
    {
        hubs->Resources.OnSell(_selectedItem);
    }
    Core::Wallet::Gain(_state->Wallet, sold * _selectedItem->Value());
    PlayUiSound(static_cast<int>(UISoundType::SellResources), true);
}

void ResourcesMenu::StopAutoPressed()
{
    if (_selectedItem == nullptr)
    {
        return;
    }
    // The item stays selected, so the next Update finds its flag off and swaps the stop panel for
    // the slider.
    _selectedItem->SetAuto(false);
    if (Events::GameEvents* hubs = Hubs())
    {
        hubs->Resources.OnAuto(_selectedItem);
    }
}

// The views point at string literals, so they stay valid after the call. Tabs other than 1 and 2
// get the ore text.
std::string_view ResourcesMenu::EmptyReason(int tab, const State::GameState& state)
{
    switch (tab)
    {
    case 1:
        return state.Smelter ? "Smelt ores in the smelter to make alloys" : "Research the smelter to make alloys";
    case 2:
        return state.Crafter ? "Craft alloys in the crafter to make items" : "Research the crafter to make items";
    default:
        return "Buy a deposit to mine ores";
    }
}

void ResourcesMenu::UpdateEmptyTexts()
{
    if (_state == nullptr)
    {
        return;
    }
    // Repeated on each update because the reason depends on the state: once Smelter turns true,
    // the alloys tab stops asking for research.
    for (int tab = 0; tab < 3; ++tab)
    {
        const ResourcesList* list = _parts.tabList[static_cast<std::size_t>(tab)];
        if (list != nullptr && list->EmptyText() != nullptr)
        {
            // Rebinding to the entry already shown changes nothing.
            ScreenTexts::Fixed(*list->EmptyText(), EmptyReason(tab, *_state));
        }
    }
}

void ResourcesMenu::OnEnable()
{
    // Binds what was queued in the meantime before the first Update after enabling.
    BindPendingCreated();
    UpdateEmptyTexts();
}

void ResourcesMenu::Update()
{
    BindPendingCreated();
    UpdateEmptyTexts();
    // Touches a node only when its state differs, since this runs on each update.
    auto show = [](engine::Node* node, bool active)
    {
        if (node != nullptr && node->IsActiveSelf() != active)
        {
            node->SetActive(active);
        }
    };
    // A selected item that is not automatic gets the slider panel; an automatic one gets the stop
    // panel, and no selection hides both.
    if (_selectedItem != nullptr && !_selectedItem->Auto())
    {
        show(_parts.autoPanel, false);
        show(_parts.sliderPanel, true);
        const float fraction = _parts.sellSlider != nullptr ? _parts.sellSlider->Value() : 1.0f;
        // Uses the same rounding as SellButtonPressed, so the panel shows what a press would sell
        // at that moment.
        const double sold = SellAmount(_selectedItem->Amount(), fraction);
        // Another entry with the same sell amount still has its own value to show.
        if (sold == _lastAmount && _selectedItem == _lastShown)
        {
            return;
        }
        SetLabelText(_parts.amount, DisplayFormat::DisplayAmount(sold));
        SetLabelText(_parts.value, DisplayFormat::DisplayAmount(sold * _selectedItem->Value()));
        _lastAmount = sold;
        _lastShown = _selectedItem;
        return;
    }
    show(_parts.sliderPanel, false);
    show(_parts.autoPanel, _selectedItem != nullptr);
}
} // namespace Dravik::UI::Menus
