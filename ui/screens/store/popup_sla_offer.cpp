/*
 * Runs the super-legendary offer popup from the decision to show it until it closes. Unlike the
 * package offer popup, it prepares the view and subscribes in ShowPopup, before the menu is shown,
 * and keeps the seconds left in autoCloseTime for OnMenuShowStarted to use. Closing by timer,
 * purchase event or button goes through ClosePopup, with Unlisten as the shared cleanup.
 */
#include "ui/screens/store/popup_sla_offer.h"

#include "engine/core/node.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/state/sl_astronaut_package_state.h"
#include "ui/screens/store/offer_popup_common.h"
#include "ui/screens/store/sl_astronaut_package.h"

#include <cmath>

namespace Dravik::UI::Popups
{
void PopupSLAOffer::Populate(State::SLAstronautPackageState* packageState)
{
    // Kept even when the popup is deferred, since DeferSLA receives only the manager.
    _packageState = packageState;
    if (OfferPopupCommon::IsWelcomeBackShowing(Manager()))
    {
        OfferPopupCommon::DeferSLA(Manager());
        return;
    }
    if (packageState != nullptr && !packageState->HasPopupShown() && !OfferPopupCommon::IsOtherOfferShowing(*this))
    {
        ShowPopup();
    }
}

void PopupSLAOffer::ShowPopup()
{
    if (_packageState == nullptr || _package == nullptr || Manager() == nullptr || IsActive())
    {
        return;
    }
    // Needs to run before ShowMenu: it hands over the store and the popup's lines, and
    // OnMenuShowStarted relies on both them and the returned time.
    autoCloseTime = _package->InitOfferPopup(_packageState, OfferPopupCommon::StoreService(), packageItems);
    if (storeEvents == nullptr)
    {
        storeEvents = OfferPopupCommon::StoreHub();
    }
    if (storeEvents != nullptr && !_listening)
    {
        storeEvents->PurchasedOnline.Subscribe<&PopupSLAOffer::ClosePopup>(this);
        _listening = true;
    }
    Manager()->ShowMenu(*this, true);
    _package->AddListeners();
}

void PopupSLAOffer::OnMenuShowStarted()
{
    if (_package == nullptr || _packageState == nullptr)
    {
        return;
    }
    OfferPopupCommon::ShowTint(*this);
    _packageState->SetHasPopupShown(true);
    // Applies the offer again because the countdown starts only when the view is active in the
    // hierarchy, which may not hold yet during InitOfferPopup. The lines set there are reused.
    _package->ChangeOffer(_packageState, true);
    // A timer left from an earlier showing would close this one too soon.
    _autoCloseRoutine.Stop();
    _autoCloseRoutine = StartRoutine(AutoClose(autoCloseTime));
}

engine::FrameRoutine PopupSLAOffer::AutoClose(double seconds)
{
    // A window that never ends keeps the popup until the player closes it or buys.
    if (std::isinf(seconds))
    {
        // Infinity ends the routine at once, so no timed close is pending.
        co_return;
    }
    if (seconds > 0.0)
    {
        co_await engine::WaitSeconds(seconds);
    }
    else
    {
        co_await engine::NextFrame();
    }
    ClosePopup();
}

// Can be called repeatedly, as closing, disabling and destroying may follow one another. The flag
// keeps the purchase event from being unsubscribed twice.
void PopupSLAOffer::Unlisten()
{
    if (storeEvents != nullptr && _listening)
    {
        storeEvents->PurchasedOnline.Unsubscribe<&PopupSLAOffer::ClosePopup>(this);
    }
    _listening = false;
    if (_package != nullptr)
    {
        _package->RemoveListeners();
    }
}

void PopupSLAOffer::ClosePopup()
{
    Unlisten();
    // A timer that fires after the popup is gone finds it inactive and hides nothing.
    if (Manager() != nullptr && IsActive())
    {
        Manager()->HideMenu(*this, true);
    }
}

void PopupSLAOffer::ClosePopupWithSound()
{
    OfferPopupCommon::Play(static_cast<int>(UISoundType::Back));
    ClosePopup();
}

void PopupSLAOffer::OnDisable()
{
    Unlisten();
    OfferPopupCommon::HideTint(*this);
    Menu::OnDisable();
}

void PopupSLAOffer::OnDestroy()
{
    Unlisten();
    Menu::OnDestroy();
}
} // namespace Dravik::UI::Popups
