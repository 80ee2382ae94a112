/*
 * Runs the crates button of the second bottom bar once the menu service is available. Awake waits
 * for that service, then fetches the game events, subscribes and makes the button pressable. A
 * press only asks the service to toggle the crates screen; the selection changes in
 * MenuActiveStatusChange alone, so it follows the events and not the press. _listening pairs
 * AddListeners with RemoveListeners, which OnDestroy calls.
 */
#include "ui/hud/bottom_bar_extended.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "ui/hud/bottom_bar_button.h"
#include "ui/screens/crates/crates_menu.h"
#include "ui/shell/menu_service.h"

#include <memory>

namespace Dravik::UI
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

BottomBarExtended::~BottomBarExtended() = default;

void BottomBarExtended::Awake()
{
    auto alive = std::make_shared<engine::Handle<engine::Node>>(&GetNode());
    BottomBarExtended* self = this;
    Services().WaitForService<MenuService>(
        [alive, self](MenuService* service)
        {
            // The wait can end after this component is gone, so the node's handle is tested first,
            // and self is only compared, not dereferenced, until the node is known to still carry
            // it.
            if (!*alive || alive->Get()->GetComponent<BottomBarExtended>() != self)
            {
                return;
            }
            self->_menuService = service;
            self->_events = Services().Resolve<Events::GameEvents>();
            // Needs _events set first: while it is null, AddListeners returns without wiring even
            // the click.
            self->AddListeners();
            self->UpdateCratesButton();
        });
}

void BottomBarExtended::AddListeners()
{
    if (_listening || _events == nullptr)
    {
        return;
    }
    _listening = true;
    _events->UI.MenuActiveStatusChange.Subscribe<&BottomBarExtended::MenuActiveStatusChange>(this);
    _events->Research.SmelterUnlocked.Subscribe<&BottomBarExtended::UpdateCratesButton>(this);
    _events->Research.PlanetaryTravel.Subscribe<&BottomBarExtended::UpdateCratesButton>(this);
    if (_cratesButton != nullptr && _cratesButton->Button() != nullptr)
    {
        _cratesButton->Button()->OnClick().AddListener(this, &BottomBarExtended::OpenCratesMenu);
    }
}

void BottomBarExtended::RemoveListeners()
{
    if (!_listening)
    {
        return;
    }
    // The flag is set only after AddListeners found _events non-null, so the calls below need no
    // check of it.
    _listening = false;
    _events->UI.MenuActiveStatusChange.Unsubscribe<&BottomBarExtended::MenuActiveStatusChange>(this);
    _events->Research.SmelterUnlocked.Unsubscribe<&BottomBarExtended::UpdateCratesButton>(this);
    _events->Research.PlanetaryTravel.Unsubscribe<&BottomBarExtended::UpdateCratesButton>(this);
    if (_cratesButton != nullptr && _cratesButton->Button() != nullptr)
    {
        _cratesButton->Button()->OnClick().RemoveListener(this, &BottomBarExtended::OpenCratesMenu);
    }
}

void BottomBarExtended::OnDestroy() { RemoveListeners(); }

void BottomBarExtended::OpenCratesMenu()
{
    if (_menuService != nullptr)
    {
        _menuService->ToggleMenu<Menus::CratesMenu>();
    }
}

void BottomBarExtended::UpdateCratesButton()
{
    // The crates screen is open to everyone: the button is pressable always, also after the unlocks and travel.
    if (_cratesButton != nullptr)
    {
        _cratesButton->SetPressable(true);
    }
}

void BottomBarExtended::MenuActiveStatusChange(std::type_index menuType)
{
    if (menuType != std::type_index(typeid(Menus::CratesMenu)))
    {
        _buttonSelected = nullptr;
        return;
    }
    // The event names a screen but not whether it opened or closed, so a second crates event in a
    // row counts as closing: the first selects the button and plays the sound, the second clears
    // it silently.
    if (_buttonSelected == _cratesButton)
    {
        _buttonSelected = nullptr;
        return;
    }
    if (auto* sound = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        sound->PlayAudio(UISoundType::GeneralButton, false, true, std::nullopt);
    }
    _buttonSelected = _cratesButton;
}
} // namespace Dravik::UI
