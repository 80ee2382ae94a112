/*
 * Decides when the package offer popup may appear, fills its PackageZone once the menu starts
 * showing, and closes it again. Populate stores the state and applies the conditions, ShowPopup
 * asks the menu manager to show, and OnMenuShowStarted does the setup. Closing by timer, purchase
 * event or button meets in ClosePopup, and the listeners are also removed on disable and destroy.
 */
#include "ui/screens/store/popup_package_offer.h"

#include "engine/core/node.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/state/package_state.h"
#include "ui/screens/store/offer_popup_common.h"
#include "ui/screens/store/package_zone.h"

#include <cmath>

namespace Dravik::UI::Popups
{
void PopupPackageOffer::Populate(State::PackageState* packageState)
{
    // Stored before the deferral check, because the deferral passes on just the manager and the
    // popup has to remember the state itself.
    _packageState = packageState;
    if (OfferPopupCommon::IsWelcomeBackShowing(Manager()))
    {
        OfferPopupCommon::DeferPackage(Manager());
        return;
    }
    if (packageState != nullptr && !packageState->HasPopupShown() && !OfferPopupCommon::IsOtherOfferShowing(*this))
    {
        ShowPopup();
    }
}

// Does not look at HasPopupShown; that check belongs to Populate. An already active popup is left
// as it is.
void PopupPackageOffer::ShowPopup()
{
    if (_packageState == nullptr || Manager() == nullptr || IsActive())
    {
        return;
    }
    Manager()->ShowMenu(*this, true);
}

void PopupPackageOffer::OnMenuShowStarted()
{
    if (_packageState == nullptr || _package == nullptr)
    {
        if (Manager() != nullptr)
        {
            // With nothing to present, the menu is hidden again instead of staying up empty.
            Manager()->HideMenu(*this, true);
        }
        return;
    }
    OfferPopupCommon::ShowTint(*this);
    // Marked at the actual show, so an offer that was deferred or blocked by another one can still
    // appear later.
    _packageState->SetHasPopupShown(true);
    const double secondsLeft = _package->InitOfferPopup(_packageState, OfferPopupCommon::StoreService(), packageItems);
    if (storeEvents == nullptr)
    {
        storeEvents = OfferPopupCommon::StoreHub();
    }
    AddListeners();
    // Must follow InitOfferPopup, which gives the package the state and controller that the
    // countdown checks.
    _package->ActivateCountdown(true);
    autoCloseRoutine.Stop();
    autoCloseRoutine = StartRoutine(AutoClose(secondsLeft));
}

void PopupPackageOffer::AddListeners()
{
    if (storeEvents != nullptr && !_listening)
    {
        storeEvents->PurchasedOnline.Subscribe<&PopupPackageOffer::ClosePopup>(this);
        _listening = true;
    }
    if (_package != nullptr)
    {
        _package->AddListeners();
    }
}

void PopupPackageOffer::RemovedListeners()
{
    if (storeEvents != nullptr && _listening)
    {
        storeEvents->PurchasedOnline.Unsubscribe<&PopupPackageOffer::ClosePopup>(this);
    }
    _listening = false;
    if (_package != nullptr)
    {
        _package->RemoveListeners();
    }
}

engine::FrameRoutine PopupPackageOffer::AutoClose(double autoCloseTime)
{
    // A window that never ends keeps the popup until the player closes it or buys.
    if (std::isinf(autoCloseTime))
    {
        co_return;
    }
    // 90 seconds left waits 90 seconds. With 0 or less it waits one frame, so the menu is not
    // hidden from within its own show callback.
    if (autoCloseTime > 0.0)
    {
        co_await engine::WaitSeconds(autoCloseTime);
    }
    else
    {
        co_await engine::NextFrame();
    }
    ClosePopup();
}

// Also the handler of PurchasedOnline. Safe to repeat: the listening flag guards the
// unsubscription and an inactive menu is not hidden again.
void PopupPackageOffer::ClosePopup()
{
    RemovedListeners();
    if (Manager() != nullptr && IsActive())
    {
        Manager()->HideMenu(*this, true);
    }
}

void PopupPackageOffer::ClosePopupWithSound()
{
    OfferPopupCommon::Play(static_cast<int>(UISoundType::Back));
    ClosePopup();
}

void PopupPackageOffer::OnDisable()
{
    // Covers hiding that did not go through ClosePopup.
    RemovedListeners();
    OfferPopupCommon::HideTint(*this);
    Menu::OnDisable();
}

void PopupPackageOffer::OnDestroy()
{
    RemovedListeners();
    Menu::OnDestroy();
}
} // namespace Dravik::UI::Popups
