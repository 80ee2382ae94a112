// Base of the layout groups: arranges the node's active children (those without an ignoring LayoutElement) inside
// its rectangle minus the padding, on every layout pass while enabled. Switched off, it leaves the children where
// they are, so a screen can move them freely.
#pragma once

#include "engine/core/component.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine
{
class RectTransform;

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct RectOffset
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component
{
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& padding) { _padding = padding; }
    TextAnchor ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor alignment) { _alignment = alignment; }

    // Arranges the children now (whether or not the group is enabled), without waiting for the layout pass.
    void ForceRebuild() { SetLayout(); }
    virtual void SetLayout() = 0;
    // Size the children need, padding included (what a content size fitter makes the node).
    virtual glm::vec2 PreferredSize() const = 0;

    // The fractions of the free space left of and above the content that the alignment asks for (0, 0.5, 1).
    static glm::vec2 AlignmentFraction(TextAnchor alignment);

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    void Awake() override;

    // The children to arrange, in order. The list is the group's own, rebuilt by each call, so that a layout pass
    // allocates nothing in steady play.
    const std::vector<RectTransform*>& LayoutChildren() const;
    // A child's size for layout: its LayoutElement's preferred size where set, else its current size.
    static glm::vec2 ChildPreferredSize(const RectTransform& child);
    glm::vec2 InnerSize() const;

private:
    RectOffset _padding;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    mutable std::vector<RectTransform*> _children;
};
} // namespace engine
