// The back-layer menu shown for the whole game; the HUD moves its extended bottom bar into its safe-area container
// so that the bar draws behind the main screens.
#pragma once

#include "engine/core/handle.h"
#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/menu.h"

namespace Dravik::Data
{
class GameConfig;
}
namespace Dravik::Events
{
class GameEvents;
}
namespace Dravik::State
{
class GameState;
}
namespace Dravik::UI
{
class MenuService;
}

namespace Dravik::UI::Menus
{
class BehindMenus : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuLoaded
{
public:
    explicit BehindMenus(engine::Node* safeArea = nullptr) : safeArea(safeArea) {}

    void OnMenuLoaded() override;
    // Re-parents the object under the safe-area container, keeping where it shows on screen.
    void MakeChild(engine::Node& object);
    engine::Node* SafeArea() const { return safeArea.Get(); }

private:
    engine::Handle<engine::Node> safeArea;
    Events::GameEvents* _gameEvents = nullptr;
    MenuService* _menuService = nullptr;
    State::GameState* _gameState = nullptr;
    Data::GameConfig* _gameConfig = nullptr;
};
} // namespace Dravik::UI::Menus
