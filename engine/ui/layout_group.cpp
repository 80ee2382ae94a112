/*
 * Shared groundwork for layout groups: it gathers the children to arrange, finds the size each one
 * asks for and the room left inside the padding, and turns an anchor into fractions. Nothing here
 * moves a child; a derived group's SetLayout places them.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/node.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine
{
void LayoutGroup::Awake() { RequireRect(GetNode()); }

glm::vec2 LayoutGroup::AlignmentFraction(TextAnchor alignment)
{
    int index = static_cast<int>(alignment);
    // The enum runs row by row, three to a row, so its order matters: LowerCenter is 7, and 7 % 3
    // = 1, 7 / 3 = 2 give (0.5, 1).
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*>& children = _children;
    // Each call refills the same member, so a reference from an earlier call shows the new list.
    children.clear();
    for (Node& child : GetNode().Children())
    {
        if (!child.IsActiveSelf())
        {
            continue;
        }
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (rect == nullptr)
        {
            continue;
        }
        const LayoutElement* element = child.GetComponent<LayoutElement>();
        if (element != nullptr && element->IsEnabled() && element->IgnoreLayout())
        {
            continue;
        }
        children.push_back(rect);
    }
    return children;
}

glm::vec2 LayoutGroup::ChildPreferredSize(const RectTransform& child)
{
    glm::vec2 size = child.Size();
    if (const LayoutElement* element = child.GetNode().GetComponent<LayoutElement>(); element && element->IsEnabled())
    {
        if (element->PreferredWidth() >= 0.0f)
        {
            size.x = element->PreferredWidth();
        }
        if (element->PreferredHeight() >= 0.0f)
        {
            size.y = element->PreferredHeight();
        }
    }
    return size;
}

glm::vec2 LayoutGroup::InnerSize() const
{
    glm::vec2 size = RequireRect(GetNode()).Size();
    // Goes below zero when the padding exceeds the size.
    return {size.x - _padding.left - _padding.right, size.y - _padding.top - _padding.bottom};
}
} // namespace engine
