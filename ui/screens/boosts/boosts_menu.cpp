/*
 * Fills the boosts screen with one row per saved boost and serves the boost kinds' screen requests
 * while it lives. OnMenuLoaded registers those answers and starts LoadRows, which waits for the
 * boost system and passes each boost to InstantiateBoost. An idle-time boost made while ads are on
 * also subscribes to the no-ads purchase, which later swaps its row for a regular one. OnDestroy
 * undoes the subscription and the registration.
 */
#include "ui/screens/boosts/boosts_menu.h"

#include "engine/core/node.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/boosts/boost_system.h"
#include "game/boosts/idle_time_boost.h"
#include "game/state/boost_state.h"
#include "game/state/game_state.h"
#include "ui/screens/boosts/boost_item_display.h"
#include "ui/screens/boosts/boost_screens.h"

#include <typeinfo>

namespace Corvane::UI::Menus
{
namespace
{
using Dravik::Data::Boosts::IdleTimeBoost;
using Dravik::UI::BoostItemDisplay;

Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// By exact class: a kind derived from the idle-time boost is a regular boost.
bool IsIdleTime(const Dravik::State::BoostState* boost)
{
    return boost != nullptr && boost->Type != nullptr && typeid(*boost->Type) == typeid(IdleTimeBoost);
}
} // namespace

BoostsMenu::BoostsMenu() = default;

BoostsMenu::~BoostsMenu() = default;

void BoostsMenu::OnMenuLoaded()
{
    MenuWithCustomAnimation::OnMenuLoaded();
    _gameState = Services().Resolve<Dravik::State::GameState>();
    _screens = std::make_unique<Dravik::UI::BoostScreens>(Manager());
    // The locator is given a pointer to an object this menu owns, so OnDestroy has to take it out
    // before the object is freed.
    Services().RegisterInstance<Dravik::Data::Boosts::IBoostScreens>(
        static_cast<Dravik::Data::Boosts::IBoostScreens*>(_screens.get()));
    _loading = LoadRows();
}

Corvane::Services::ServiceTask BoostsMenu::LoadRows()
{
    // The boost system creates the records when it initializes, so the rows wait for it.
    co_await Services().WaitForServiceAsync<Dravik::Core::BoostSystem>();
    // The state may not have been registered yet when the menu loaded, so it is looked up again
    // after the wait.
    if (_gameState == nullptr)
    {
        _gameState = Services().Resolve<Dravik::State::GameState>();
    }
    if (_gameState == nullptr || !_gameState->Boosts)
    {
        co_return;
    }
    for (const auto& boost : *_gameState->Boosts)
    {
        InstantiateBoost(boost.get());
    }
}

BoostItemDisplay* BoostsMenu::MakeRow(const engine::PrefabRegistry::Builder& builder, Dravik::State::BoostState* boost)
{
    // A missing template or container gives no row; callers have to accept null.
    if (!builder || _parts._content == nullptr)
    {
        return nullptr;
    }
    engine::Node* node = builder(*_parts._content);
    BoostItemDisplay* row = node != nullptr ? node->GetComponent<BoostItemDisplay>() : nullptr;
    if (row != nullptr)
    {
        row->Initialize(boost);
    }
    return row;
}

void BoostsMenu::InstantiateBoost(Dravik::State::BoostState* boost)
{
    // Only an idle-time boost with ads still on goes past this point, so only that case needs the
    // purchase event.
    if (!IsIdleTime(boost) || (_gameState != nullptr && _gameState->RemoveAds))
    {
        MakeRow(_parts._boostTemplate, boost);
        return;
    }
    idleTimeBoostDisplay = MakeRow(_parts._boostTemplateIdleTime, boost);
    auto* hubs = Services().Resolve<Dravik::Events::GameEvents>();
    // The stored hub also marks that the subscription exists, so a second idle-time boost doesn't
    // subscribe again.
    if (hubs != nullptr && _removeAdsHub == nullptr)
    {
        hubs->Store.RemoveAdsPurchased.Subscribe<&BoostsMenu::RemoveAdsPurchased>(this);
        _removeAdsHub = hubs;
    }
}

void BoostsMenu::RemoveAdsPurchased()
{
    // The swap happens once, so the subscription ends before anything else, even if there turns
    // out to be no row to replace.
    UnsubscribeRemoveAds();
    if (idleTimeBoostDisplay == nullptr || _gameState == nullptr || !_gameState->Boosts)
    {
        return;
    }
    engine::Node& old = idleTimeBoostDisplay->GetNode();
    // Read before the old row is moved. With five rows and the old one at index 2, the old row
    // goes to index 4 and the new one is then put at index 2, so the others keep their order.
    const std::size_t position = old.SiblingIndex();
    Dravik::State::BoostState* boost = nullptr;
    for (const auto& state : *_gameState->Boosts)
    {
        if (IsIdleTime(state.get()))
        {
            boost = state.get();
            break;
        }
    }
    // Out of the container at once, so the new row takes its place among the siblings now.
    old.SetActive(false);
    old.SetSiblingIndex(static_cast<std::ptrdiff_t>(_parts._content->ChildCount()) - 1);
    engine::Destroy(old);
    // The old row is on its way out, and the regular row that replaces it isn't tracked here.
    idleTimeBoostDisplay = nullptr;
    if (BoostItemDisplay* row = MakeRow(_parts._boostTemplate, boost))
    {
        row->GetNode().SetSiblingIndex(static_cast<std::ptrdiff_t>(position));
    }
}

std::vector<BoostItemDisplay*> BoostsMenu::Rows() const
{
    std::vector<BoostItemDisplay*> rows;
    if (_parts._content == nullptr)
    {
        return rows;
    }
    for (engine::Node& child : _parts._content->Children())
    {
        // Inactive rows are left out, so a row just swapped out isn't listed even if it is still
        // in the container.
        if (auto* row = child.GetComponent<BoostItemDisplay>(); row != nullptr && child.IsActiveSelf())
        {
            rows.push_back(row);
        }
    }
    return rows;
}

void BoostsMenu::UnsubscribeRemoveAds()
{
    // Unsubscribes only from the hub still registered; a pointer to one since replaced is dropped
    // without being used.
    if (_removeAdsHub != nullptr && _removeAdsHub == Services().Resolve<Dravik::Events::GameEvents>())
    {
        _removeAdsHub->Store.RemoveAdsPurchased.Unsubscribe<&BoostsMenu::RemoveAdsPurchased>(this);
    }
    _removeAdsHub = nullptr;
}

void BoostsMenu::OnDestroy()
{
    UnsubscribeRemoveAds();
    // Lets go of the loading task, which may still be waiting for the boost system if the screen
    // closes early.
    _loading = {};
    auto* registered = Services().Resolve<Dravik::Data::Boosts::IBoostScreens>();
    // Another object may have been registered under this interface in the meantime, and that one
    // has to stay.
    if (_screens != nullptr && registered == _screens.get())
    {
        Services().Remove<Dravik::Data::Boosts::IBoostScreens>();
    }
    Menu::OnDestroy();
}
} // namespace Corvane::UI::Menus
