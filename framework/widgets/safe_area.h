// Keeps its panel inside the screen's safe area (away from notches and rounded corners) by anchoring it to the
// safe rectangle, and lets the edge strips fill the bands outside it. Runs at every change of its rectangle's
// size, the first layout included.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/pixel_rect.h"
#include "engine/ui/rect_transform.h"

#include <vector>

namespace Dravik::UI
{
class SafeAreaBackground;

class SafeArea : public engine::Component, public engine::IRectDimensionsListener
{
public:
    void AddBackground(SafeAreaBackground* background) { safeAreaBackgrounds.emplace_back(background); }

    void OnRectTransformDimensionsChange() override;
    void Refresh();
    void ApplySafeArea(const engine::PixelRect& area);
    void NotifyBackgrounds();
    const engine::PixelRect& LastSafeArea() const { return _lastSafeArea; }

private:
    engine::Handle<engine::RectTransform> _panel;
    engine::PixelRect _lastSafeArea;
    std::vector<engine::Handle<SafeAreaBackground>> safeAreaBackgrounds;
};
} // namespace Dravik::UI
