#include "ui/hud/bottom_bar_button.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace Dravik::UI
{
void BottomBarButton::SetPressable(bool pressable)
{
    if (_parts.button == nullptr)
    {
        return;
    }
    _parts.button->SetInteractable(pressable);
    // The group fades the icon, the caption and the highlight together; the highlight animation keeps its own
    // alphas underneath.
    engine::Node& node = _parts.button->GetNode();
    auto* group = node.GetComponent<engine::CanvasGroup>();
    if (group == nullptr)
    {
        group = &node.AddComponent<engine::CanvasGroup>();
    }
    group->SetAlpha(pressable ? 1.0f : DisabledAlpha);
    if (_parts.lockedIcon != nullptr)
    {
        _parts.lockedIcon->SetActive(!pressable);
    }
}
} // namespace Dravik::UI
