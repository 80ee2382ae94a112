/*
 * Measures the content once, then writes each fitted axis on its own, so an axis left
 * Unconstrained keeps its size. A layout group takes precedence over a label on the same node.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

#include <optional>

namespace engine
{
void ContentSizeFitter::Awake() { RequireRect(GetNode()); }

void ContentSizeFitter::Apply(GlyphAtlas* atlas)
{
    if (_horizontal == FitMode::Unconstrained && _vertical == FitMode::Unconstrained)
    {
        return;
    }
    RectTransform& rect = RequireRect(GetNode());
    std::optional<glm::vec2> preferred;
    if (const LayoutGroup* group = GetNode().GetComponent<LayoutGroup>())
    {
        preferred = group->PreferredSize();
    }
    else if (Label* label = GetNode().GetComponent<Label>(); label != nullptr && atlas != nullptr)
    {
        preferred = label->PreferredSize(*atlas);
    }
    // Reached without a size when there is no group and either no label or no atlas to measure it
    // with; the rectangle then stays as it is.
    if (!preferred)
    {
        return;
    }
    if (_horizontal == FitMode::PreferredSize)
    {
        rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, preferred->x);
    }
    if (_vertical == FitMode::PreferredSize)
    {
        rect.SetSizeWithCurrentAnchors(RectAxis::Vertical, preferred->y);
    }
}
} // namespace engine
