/*
 * Stretches one strip from the safe panel's edge by moving a single vertical anchor, leaving its x
 * anchors and its outer edge as they were. The lower strip is then done, while the upper one goes
 * on to pass its height to the camera.
 */
#include "framework/widgets/safe_area_background.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "framework/services/service_locator.h"
#include "framework/widgets/i_notch_camera.h"

namespace Dravik::UI
{
void SafeAreaBackground::OnSafeAreaChanges(const engine::RectTransform& safe)
{
    auto* strip = GetNode().GetComponent<engine::RectTransform>();
    if (strip == nullptr)
    {
        return;
    }
    if (_position == SafeAreaBackgroundPosition::Down)
    {
        strip->SetAnchorMax({strip->AnchorMax().x, safe.AnchorMin().y});
        return;
    }
    strip->SetAnchorMin({strip->AnchorMin().x, safe.AnchorMax().y});
    if (_cam == nullptr)
    {
        _cam = Corvane::Services::ServiceLocator::Instance().Resolve<INotchCamera>();
    }
    if (_cam != nullptr)
    {
        // With the strip's top at 1 and the safe area ending at 0.95, the camera gets 0.05.
        _cam->SetNotchOffset(strip->AnchorMax().y - strip->AnchorMin().y);
    }
}
} // namespace Dravik::UI
