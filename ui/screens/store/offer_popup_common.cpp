/*
 * Helpers through which the offer popups look at and affect the other menus, and reach sounds, the
 * store and its events. Menus are touched only after the loader confirms that they are loaded, and
 * services are looked up on each call. When a menu, manager or service is missing, queries answer
 * false or null and actions do nothing.
 */
#include "ui/screens/store/offer_popup_common.h"

#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "game/store/store_system.h"
#include "ui/popups/welcome_back_popup.h"
#include "ui/screens/store/popup_package_offer.h"
#include "ui/screens/store/popup_sla_offer.h"
#include "ui/shell/tint_menu.h"

namespace Dravik::UI::Popups::OfferPopupCommon
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// Returns null unless the popup is loaded. Loaded does not mean visible, which is why
// IsWelcomeBackShowing also tests IsActive.
WelcomeBackPopup* WelcomeBack(Halbrook::UI::MenuManager* manager)
{
    if (manager == nullptr || !manager->Loader().IsMenuLoaded(typeid(WelcomeBackPopup)))
    {
        return nullptr;
    }
    return &manager->GetMenu<WelcomeBackPopup>();
}
} // namespace

bool IsWelcomeBackShowing(Halbrook::UI::MenuManager* manager)
{
    WelcomeBackPopup* popup = WelcomeBack(manager);
    return popup != nullptr && popup->IsActive();
}

bool IsOtherOfferShowing(const Halbrook::UI::Menu& self)
{
    Halbrook::UI::MenuManager* manager = self.Manager();
    if (manager == nullptr)
    {
        return false;
    }
    auto shown = [&](const std::type_info& type) -> bool
    {
        if (!manager->Loader().IsMenuLoaded(type))
        {
            return false;
        }
        // The two popup types are cast to their common base because the conditional needs one type
        // for both branches. Any type other than the package popup is treated as the SLA popup, so
        // a third popup needs its own case.
        Halbrook::UI::Menu& menu = type == typeid(PopupPackageOffer)
                                       ? static_cast<Halbrook::UI::Menu&>(manager->GetMenu<PopupPackageOffer>())
                                       : static_cast<Halbrook::UI::Menu&>(manager->GetMenu<PopupSLAOffer>());
        // Both popups are tested, and the caller is ruled out by address, so a popup that is
        // already active does not block itself.
        return &menu != &self && menu.IsActive();
    };
    return shown(typeid(PopupPackageOffer)) || shown(typeid(PopupSLAOffer));
}

void DeferPackage(Halbrook::UI::MenuManager* manager)
{
    if (WelcomeBackPopup* popup = WelcomeBack(manager))
    {
        // Only sets a request on the popup. If it is not loaded, the request is dropped, not kept
        // for later.
        popup->SetShowOfferPopup();
    }
}

void DeferSLA(Halbrook::UI::MenuManager* manager)
{
    if (WelcomeBackPopup* popup = WelcomeBack(manager))
    {
        popup->SetShowSLAOfferPopup();
    }
}

void ShowTint(Halbrook::UI::Menu& popup)
{
    Halbrook::UI::MenuManager* manager = popup.Manager();
    if (manager != nullptr && manager->Loader().IsMenuLoaded(typeid(Menus::TintMenu)))
    {
        // The tint's place among its siblings is worked out from the popup's layer on every call,
        // so popups on different layers can share one tint.
        manager->GetMenu<Menus::TintMenu>().Show(Menus::TintMenu::LayerSiblingIndex(*manager, popup.Layer()));
    }
}

void HideTint(Halbrook::UI::Menu& popup)
{
    Halbrook::UI::MenuManager* manager = popup.Manager();
    if (manager != nullptr && manager->Loader().IsMenuLoaded(typeid(Menus::TintMenu)))
    {
        manager->GetMenu<Menus::TintMenu>().Hide();
    }
}

// Takes a plain int so the header needs no sound type; the value has to be a UISoundType.
void Play(int sound)
{
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(static_cast<UISoundType>(sound), false, true, std::nullopt);
    }
}

Dravik::Store::StoreSystem* StoreService() { return Services().Resolve<Dravik::Store::StoreSystem>(); }

Dravik::Events::StoreEvents* StoreHub()
{
    auto* hubs = Services().Resolve<Dravik::Events::GameEvents>();
    // Points into the GameEvents object, so it must not be kept longer than that object lives.
    // Callers have to allow for null.
    return hubs != nullptr ? &hubs->Store : nullptr;
}
} // namespace Dravik::UI::Popups::OfferPopupCommon
