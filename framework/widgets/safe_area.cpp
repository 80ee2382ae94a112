/*
 * Converts the device's safe area from pixels into anchors for the panel, so the panel covers that
 * share of the screen. A change of the rectangle's size runs Refresh, which calls ApplySafeArea
 * when the area differs from the last one applied, and then the backgrounds are told. That order
 * matters because the backgrounds read their edges from the panel's new anchors.
 */
#include "framework/widgets/safe_area.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "framework/widgets/safe_area_background.h"

namespace Dravik::UI
{
void SafeArea::OnRectTransformDimensionsChange()
{
    if (!_panel)
    {
        _panel = &engine::RequireRect(GetNode());
    }
    Refresh();
    NotifyBackgrounds();
}

void SafeArea::Refresh()
{
    engine::Engine* engine = GetEngine();
    engine::Input* input = engine != nullptr ? engine->Get<engine::Input>() : nullptr;
    if (input == nullptr)
    {
        return;
    }
    const engine::PixelRect area = input->SafeArea();
    if (area != _lastSafeArea)
    {
        ApplySafeArea(area);
    }
}

void SafeArea::ApplySafeArea(const engine::PixelRect& area)
{
    engine::Engine* engine = GetEngine();
    engine::Input* input = engine != nullptr ? engine->Get<engine::Input>() : nullptr;
    if (input == nullptr || input->ScreenWidth() <= 0 || input->ScreenHeight() <= 0 || !_panel)
    {
        return;
    }
    // Recorded past the guards, so an area that could not be applied is tried again at the next
    // Refresh. It is also set before the anchors move: a nested size change would find the area
    // unchanged and not apply it again.
    _lastSafeArea = area;
    const float width = static_cast<float>(input->ScreenWidth());
    const float height = static_cast<float>(input->ScreenHeight());
    // On a 1080 by 2400 screen, an area at y 0 with height 2280 gives a top anchor of 2280 / 2400
    // = 0.95.
    _panel->SetAnchors({area.x / width, area.y / height},
                       {(area.x + area.width) / width, (area.y + area.height) / height});
}

void SafeArea::NotifyBackgrounds()
{
    if (!_panel)
    {
        return;
    }
    for (const engine::Handle<SafeAreaBackground>& background : safeAreaBackgrounds)
    {
        if (background)
        {
            background->OnSafeAreaChanges(*_panel);
        }
    }
}
} // namespace Dravik::UI
