/*
 * Fetches the services this menu uses and moves nodes under its safe-area container without a
 * visible jump. The state is resolved at once; the rest waits for the menu service, which
 * registers itself only at the end of its own start-up.
 */
#include "ui/shell/behind_menus.h"

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/state/game_state.h"
#include "ui/shell/menu_service.h"

namespace Dravik::UI::Menus
{
void BehindMenus::OnMenuLoaded()
{
    auto& services = Corvane::Services::ServiceLocator::Instance();
    _gameState = services.Resolve<State::GameState>();
    services.WaitForService<MenuService>(
        [this](MenuService* service)
        {
            auto& registry = Corvane::Services::ServiceLocator::Instance();
            _menuService = service;
            _gameEvents = registry.Resolve<Events::GameEvents>();
            _gameConfig = registry.Resolve<Data::GameConfig>();
        });
}

void BehindMenus::MakeChild(engine::Node& object)
{
    // Without a container the object stays under its old parent.
    if (!safeArea)
    {
        return;
    }
    engine::RectTransform& rect = engine::RequireRect(object);
    // Must be read before the parent changes, because the same anchors give another place under
    // the new one.
    const glm::vec2 before = rect.ScreenCenter();
    object.SetParent(safeArea.Get(), false);
    // Anchored positions are in canvas units; the screen offset is scaled back by the canvas.
    const engine::Canvas* canvas = rect.GetCanvas();
    const float scale = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    // A shift of 30 pixels on a canvas scaled by 1.5 becomes 20 units.
    const glm::vec2 moved = (before - rect.ScreenCenter()) / scale;
    rect.SetAnchoredPosition(rect.AnchoredPosition() + moved);
}
} // namespace Dravik::UI::Menus
