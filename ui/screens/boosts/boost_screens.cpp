/*
 * Carries out the sound and popup requests of the boost kinds through the menu manager. Popups are
 * fetched through Loaded, which logs a warning and returns null when one is missing, so the
 * request is dropped and the game goes on. The time-boost popup is paired with the shared tint,
 * shown just before it and hidden just after.
 */
#include "ui/screens/boosts/boost_screens.h"

#include "engine/core/log.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "ui/screens/boosts/deposit_select_popup.h"
#include "ui/screens/boosts/time_boost_popup.h"
#include "ui/shell/tint_menu.h"

#include <typeinfo>

namespace Dravik::UI
{
namespace
{
template <class T> T* Loaded(Halbrook::UI::MenuManager* manager)
{
    if (manager == nullptr || !manager->Loader().IsMenuLoaded(typeid(T)))
    {
        engine::Log::Warning(std::string("Boosts: the popup ") + T::PrefabName + " is not loaded");
        return nullptr;
    }
    return &manager->GetMenu<T>();
}
} // namespace

void BoostScreens::PlaySound(UISoundType sound)
{
    // Without a registered sound player the request passes silently.
    if (auto* player = Corvane::Services::ServiceLocator::Instance().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(sound, false, true, std::nullopt);
    }
}

void BoostScreens::ShowDepositSelectPopup(State::BoostState& boost)
{
    if (auto* popup = Loaded<Popups::DepositSelectPopup>(_manager))
    {
        // The popup gets its boost before it is shown, so it doesn't appear with an earlier one.
        popup->Initialize(&boost);
        _manager->ShowMenu(*popup, true);
    }
}

void BoostScreens::ShowTimeBoostPopup()
{
    if (auto* popup = Loaded<Popups::TimeBoostPopup>(_manager))
    {
        // The dim keeps the screens behind from being pressed while the game runs ahead.
        if (_manager->Loader().IsMenuLoaded(typeid(Menus::TintMenu)))
        {
            _manager->GetMenu<Menus::TintMenu>().Show(Menus::TintMenu::LayerSiblingIndex(*_manager, popup->Layer()));
        }
        _manager->ShowMenu(*popup, true);
    }
}

void BoostScreens::HideTimeBoostPopup()
{
    // The tint is shared with other popups, so it is hidden only if this popup was really up;
    // otherwise a stray call could take the dim away from another one.
    if (auto* popup = Loaded<Popups::TimeBoostPopup>(_manager); popup != nullptr && popup->IsActive())
    {
        _manager->HideMenu(*popup, true);
        if (_manager->Loader().IsMenuLoaded(typeid(Menus::TintMenu)))
        {
            _manager->GetMenu<Menus::TintMenu>().Hide();
        }
    }
}
} // namespace Dravik::UI
