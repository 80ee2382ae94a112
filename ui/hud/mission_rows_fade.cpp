/*
 * Moves the alpha of the node's canvas group a little each frame, towards 0 while the menu service
 * has a current menu and towards 1 otherwise. Awake adds the group if the node has none.
 */
#include "ui/hud/mission_rows_fade.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "framework/services/service_locator.h"
#include "ui/shell/menu_service.h"

#include <algorithm>

namespace Dravik::UI
{
void MissionRowsFade::Awake()
{
    _group = GetNode().GetComponent<engine::CanvasGroup>();
    if (_group == nullptr)
    {
        _group = &GetNode().AddComponent<engine::CanvasGroup>();
    }
}

float MissionRowsFade::Alpha() const { return _group != nullptr ? _group->Alpha() : 1.0f; }

void MissionRowsFade::Update()
{
    if (_group == nullptr)
    {
        return;
    }
    const auto* service = Corvane::Services::ServiceLocator::Instance().Resolve<MenuService>();
    const bool screenOpen = service != nullptr && service->CurrentMenu() != nullptr;
    const float dt = GetEngine() != nullptr ? GetEngine()->GetTime().UnscaledDeltaTime() : 0.0f;
    // Unscaled time keeps the fade's pace independent of the game's time scale. A 0.05 s frame
    // gives a step of 0.25, so a full fade takes four such frames.
    const float step = FadeSeconds > 0.0f ? dt / FadeSeconds : 1.0f;
    const float alpha = std::clamp(_group->Alpha() + (screenOpen ? -step : step), 0.0f, 1.0f);
    if (alpha != _group->Alpha())
    {
        _group->SetAlpha(alpha);
    }
    _group->SetBlocksRaycasts(alpha > 0.5f);
}
} // namespace Dravik::UI
