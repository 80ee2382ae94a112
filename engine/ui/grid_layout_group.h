// Children in a grid of equal cells, filled row by row (or column by column) from a start corner; the column or
// row count is flexible (as many as fit the width or height) or fixed. The group sets each child to the cell size.
#pragma once

#include "engine/ui/layout_group.h"

namespace engine
{
class GridLayoutGroup : public Clonable<GridLayoutGroup, LayoutGroup>
{
public:
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight,
    };
    enum class Axis
    {
        Horizontal, // fill a row, then the next
        Vertical,   // fill a column, then the next
    };
    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount,
    };

    glm::vec2 CellSize() const { return _cellSize; }
    void SetCellSize(glm::vec2 size) { _cellSize = size; }
    glm::vec2 Spacing() const { return _spacing; }
    void SetSpacing(glm::vec2 spacing) { _spacing = spacing; }
    Corner StartCorner() const { return _corner; }
    void SetStartCorner(Corner corner) { _corner = corner; }
    Axis StartAxis() const { return _axis; }
    void SetStartAxis(Axis axis) { _axis = axis; }
    Constraint GetConstraint() const { return _constraint; }
    // InvalidArgumentError for a count below 1.
    void SetConstraint(Constraint constraint, int count = 2);
    int ConstraintCount() const { return _constraintCount; }

    // Columns and rows for `childCount` children in the current rectangle.
    glm::ivec2 GridSize(int childCount) const;

    void SetLayout() override;
    glm::vec2 PreferredSize() const override;

private:
    glm::vec2 _cellSize{100.0f, 100.0f};
    glm::vec2 _spacing{0.0f, 0.0f};
    Corner _corner = Corner::UpperLeft;
    Axis _axis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};
} // namespace engine
