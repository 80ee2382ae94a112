/*
 * Lets the player pick the deposit that a waiting boost is used on. Initialize stores the boost
 * and toggles the boosts screen; DepositTapped passes a tap on, refuses it, or puts the deposit in
 * GameState and raises OnBoostTriggered with the boost. _boostState marks the wait: without it, or
 * while the popup is inactive, taps go on to their usual handling.
 */
#include "ui/screens/boosts/deposit_select_popup.h"

#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"
#include "ui/screens/boosts/boosts_menu.h"
#include "ui/shell/menu_service.h"

namespace Dravik::UI::Popups
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

void Play(UISoundType sound)
{
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(sound, false, true, std::nullopt);
    }
}

void ToggleBoostsMenu()
{
    if (auto* service = Services().Resolve<MenuService>())
    {
        service->ToggleMenu<Corvane::UI::Menus::BoostsMenu>();
    }
}
} // namespace

void DepositSelectPopup::Initialize(State::BoostState* boostState)
{
    _boostState = boostState;
    ToggleBoostsMenu();
}

DepositTapUse DepositSelectPopup::DepositTapped(State::DepositState* deposit)
{
    if (!IsActive() || _boostState == nullptr)
    {
        return DepositTapUse::PassedOn;
    }
    auto* state = Services().Resolve<State::GameState>();
    if (deposit == nullptr || state == nullptr || !deposit->Purchased || !deposit->Active || deposit->Type == nullptr)
    {
        Play(UISoundType::CannotPurchase);
        return DepositTapUse::UsedUp;
    }
    // The selection has to be in place before the event goes out, so that the boost's handlers
    // find a chosen deposit.
    state->SelectedDeposit = deposit;
    State::BoostState* boost = _boostState;
    // Cleared before the event, so a handler that leads back into DepositTapped finds nothing
    // waiting and cannot trigger the boost twice. The local pointer carries it on.
    _boostState = nullptr;
    if (auto* hubs = Services().Resolve<Events::GameEvents>())
    {
        hubs->UI.OnBoostTriggered(boost);
    }
    // A refused trigger (nothing to pay with) must not leave the choice behind: it would point at a deposit that
    // planet travel may destroy, and the next trigger would skip the choice.
    if (!boost->Active())
    {
        state->SelectedDeposit = nullptr;
    }
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
    return DepositTapUse::UsedUp;
}

void DepositSelectPopup::ClosePopup()
{
    _boostState = nullptr;
    Play(UISoundType::Back);
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
    // Undoes the toggle made in Initialize. A successful choice does not do this, so the boosts
    // screen stays closed then.
    ToggleBoostsMenu();
}
} // namespace Dravik::UI::Popups
