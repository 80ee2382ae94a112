// Children in one row (horizontal) or one column (vertical), in sibling order, `spacing` apart. With
// childControlSize on an axis the group sets the children's size on it (their preferred size, or filling the
// free space with childForceExpand); without it the children keep their sizes and are only placed.
#pragma once

#include "engine/ui/layout_group.h"

#include <vector>

namespace engine
{
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    bool ChildControlWidth() const { return _control[0]; }
    bool ChildControlHeight() const { return _control[1]; }
    void SetChildControlSize(bool width, bool height);
    bool ChildForceExpandWidth() const { return _expand[0]; }
    bool ChildForceExpandHeight() const { return _expand[1]; }
    void SetChildForceExpand(bool width, bool height);
    // Last child first.
    bool ReverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool reverse) { _reverse = reverse; }

    void SetLayout() override;
    glm::vec2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    bool _vertical;
    float _spacing = 0.0f;
    bool _control[2] = {false, false};
    bool _expand[2] = {false, false};
    bool _reverse = false;
    // The children in arrangement order and their sizes, kept so that a layout pass allocates nothing.
    std::vector<RectTransform*> _ordered;
    std::vector<glm::vec2> _sizes;
};

class HorizontalLayoutGroup : public Clonable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>
{
public:
    HorizontalLayoutGroup() : Clonable(false) {}
};

class VerticalLayoutGroup : public Clonable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>
{
public:
    VerticalLayoutGroup() : Clonable(true) {}
};
} // namespace engine
