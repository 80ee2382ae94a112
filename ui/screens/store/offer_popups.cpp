/*
 * Forwards each request to open an offer popup to that popup's own ShowPopup, and silently drops
 * it when there is no manager or the popup is not loaded.
 */
#include "ui/screens/store/offer_popups.h"

#include "framework/menus/menu_manager.h"
#include "ui/screens/store/popup_package_offer.h"
#include "ui/screens/store/popup_sla_offer.h"

namespace Corvane::UI::Menus
{
void OfferPopups::ShowSLAOfferPopup()
{
    if (_manager != nullptr && _manager->Loader().IsMenuLoaded(typeid(Dravik::UI::Popups::PopupSLAOffer)))
    {
        _manager->GetMenu<Dravik::UI::Popups::PopupSLAOffer>().ShowPopup();
    }
}

void OfferPopups::ShowPackageOfferPopup()
{
    if (_manager != nullptr && _manager->Loader().IsMenuLoaded(typeid(Dravik::UI::Popups::PopupPackageOffer)))
    {
        _manager->GetMenu<Dravik::UI::Popups::PopupPackageOffer>().ShowPopup();
    }
}
} // namespace Corvane::UI::Menus
