// The second bottom bar, with the crates button: toggles the crates screen and marks the button while that screen
// is the one shown. The button is pressable once the crates are unlocked (with the smelter).
#pragma once

#include "engine/core/component.h"

#include <typeindex>

namespace Dravik::Events
{
class GameEvents;
}

namespace Dravik::UI
{
class BottomBarButton;
class MenuService;

class BottomBarExtended : public engine::Component
{
public:
    explicit BottomBarExtended(BottomBarButton* cratesButton) : _cratesButton(cratesButton) {}
    ~BottomBarExtended() override;

    void OpenCratesMenu();
    void MenuActiveStatusChange(std::type_index menuType);
    void UpdateCratesButton();
    BottomBarButton* Selected() const { return _buttonSelected; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AddListeners();
    void RemoveListeners();

    BottomBarButton* _cratesButton;
    BottomBarButton* _buttonSelected = nullptr;
    MenuService* _menuService = nullptr;
    Events::GameEvents* _events = nullptr;
    bool _listening = false;
};
} // namespace Dravik::UI
