/*
 * One routine serves both directions: _vertical picks which vector component (0 for x, 1 for y) is
 * the main axis, and the other is the cross axis. Main sizes add up, while the cross size is the
 * largest child's. SetLayout settles every size first and places children in a second loop,
 * because the starting position and the expanded sizes depend on the space left over.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine
{
void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height)
{
    _control[0] = width;
    _control[1] = height;
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height)
{
    _expand[0] = width;
    _expand[1] = height;
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const
{
    int main = _vertical ? 1 : 0;
    int cross = 1 - main;
    const std::vector<RectTransform*>& children = LayoutChildren();
    glm::vec2 total{0.0f};
    for (const RectTransform* child : children)
    {
        glm::vec2 size = ChildPreferredSize(*child);
        total[main] += size[main];
        total[cross] = std::max(total[cross], size[cross]);
    }
    // size() is unsigned, so subtracting 1 from an empty list would wrap to a huge count.
    if (!children.empty())
    {
        total[main] += _spacing * static_cast<float>(children.size() - 1);
    }
    const RectOffset& p = Padding();
    return {total.x + p.left + p.right, total.y + p.top + p.bottom};
}

void HorizontalOrVerticalLayoutGroup::SetLayout()
{
    int main = _vertical ? 1 : 0;
    int cross = 1 - main;
    std::vector<RectTransform*>& children = _ordered;
    // Copied into the member, so the reversal below does not disturb the list held by the base
    // group.
    children = LayoutChildren();
    if (children.empty())
    {
        return;
    }
    if (_reverse)
    {
        std::reverse(children.begin(), children.end());
    }
    glm::vec2 inner = InnerSize();
    std::vector<glm::vec2>& sizes = _sizes;
    sizes.clear();
    float used = _spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* child : children)
    {
        glm::vec2 preferred = ChildPreferredSize(*child);
        glm::vec2 size = child->Size();
        for (int axis = 0; axis < 2; ++axis)
        {
            if (_control[axis])
            {
                size[axis] = preferred[axis];
            }
        }
        // Expanding across replaces the preferred size with the whole inner extent, even when that
        // is smaller.
        if (_control[cross] && _expand[cross])
        {
            size[cross] = inner[cross];
        }
        used += size[main];
        sizes.push_back(size);
    }
    float free = inner[main] - used;
    // Three children of 80 in 300 with no spacing leave 60, so each grows by 20 to 100. Free space
    // is then zero and alignment adds no offset. Children that overflow are not shrunk.
    if (_control[main] && _expand[main] && free > 0.0f)
    {
        float share = free / static_cast<float>(children.size());
        for (glm::vec2& size : sizes)
        {
            size[main] += share;
        }
        free = 0.0f;
    }
    glm::vec2 fraction = AlignmentFraction(ChildAlignment());
    const RectOffset& p = Padding();
    glm::vec2 start{p.left, p.top}; // from the left and top edges
    // When the children overflow, the negative free space is clamped, so they start at the padding
    // edge whatever the alignment.
    float pos = start[main] + std::max(free, 0.0f) * fraction[main];
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        RectTransform& child = *children[i];
        glm::vec2 size = sizes[i];
        glm::vec2 inset;
        inset[main] = pos;
        inset[cross] = start[cross] + (inner[cross] - size[cross]) * fraction[cross];
        child.SetInsetAndSizeFromParentEdge(RectEdge::Left, inset.x, size.x);
        child.SetInsetAndSizeFromParentEdge(RectEdge::Top, inset.y, size.y);
        pos += size[main] + _spacing;
    }
}
} // namespace engine
