/*
 * Adapts the package view to super-legendary packages by overriding its virtual steps. The public
 * methods take the specific state type and pass it to the shared base code, which calls back into
 * the overrides here. Choosing the normal or the offer look therefore also switches the one-time
 * marker and the countdown, with no separate call from the owner.
 */
#include "ui/screens/store/sl_astronaut_package.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "game/state/sl_astronaut_package_state.h"
#include "game/store/store_system.h"

namespace Dravik::UI::MenuElements::StoreMenu
{
void SLAstronautPackage::Init(State::SLAstronautPackageState* packageState, bool isFeatured, Store::StoreSystem* store)
{
    Attach(packageState, isFeatured, store);
}

void SLAstronautPackage::ChangeOffer(State::SLAstronautPackageState* packageState, bool isfeatured)
{
    ChangeOfferOf(packageState, isfeatured);
}

double SLAstronautPackage::InitOfferPopup(State::SLAstronautPackageState* packageState, Store::StoreSystem* store,
                                          const std::vector<PackageItem*>& packageItems)
{
    _store = store;
    _specialOffersController = store != nullptr ? &store->SpecialOffersController() : nullptr;
    // Must precede ChangeOfferOf, which fills these lines.
    _packageItems = packageItems;
    ListenForStoreInitialized();
    // Goes through the full featured path, unlike the base version. The popup flag stays unset, so
    // store initialization rebuilds the lines and restarts the countdown too.
    ChangeOfferOf(packageState, true);
    return SecondsLeft();
}

void SLAstronautPackage::SetDetailsNormalOffer()
{
    PackageZone::SetDetailsNormalOffer();
    if (_parts.oneTimeOfferText != nullptr)
    {
        _parts.oneTimeOfferText->SetActive(false);
    }
    ActivateCountdown(false);
}

void SLAstronautPackage::SetDetailsSpecialOffer()
{
    PackageZone::SetDetailsSpecialOffer();
    if (_parts.oneTimeOfferText != nullptr)
    {
        _parts.oneTimeOfferText->SetActive(true);
    }
    ActivateCountdown(true);
}

void SLAstronautPackage::SetOfferPopupDetails() { PackageZone::SetOfferPopupDetails(); }

// An inactive view or missing state is treated like switching off: the routine stops and the time
// label is hidden. The label is shown again by the countdown itself. Call this again once the view
// becomes active, as nothing here retries.
void SLAstronautPackage::ActivateCountdown(bool status)
{
    if (!status || !GetNode().IsActiveInHierarchy() || _packageState == nullptr)
    {
        _countdown.Stop();
        if (_parts.timeRemaining != nullptr)
        {
            _parts.timeRemaining->GetNode().SetActive(false);
        }
        return;
    }
    StartCountdown();
}

// Both the seconds left and the countdown length come through this override, so they follow the
// same config.
const Data::Store::SpecialOfferConfig* SLAstronautPackage::Config() const
{
    return _specialOffersController != nullptr ? &_specialOffersController->SLAstronautPackageConfig() : nullptr;
}
} // namespace Dravik::UI::MenuElements::StoreMenu
