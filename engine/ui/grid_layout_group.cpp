/*
 * Places children by arithmetic on their index. GridSize turns a child count into columns and
 * rows, and both PreferredSize and SetLayout go through it, so measuring and placing agree on the
 * grid. SetLayout then aligns the block of cells inside the padding and gives each child its cell.
 * In flexible mode the grid depends on the current rectangle, and so does the preferred size.
 */
#include "engine/ui/grid_layout_group.h"

#include "engine/core/errors.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{
void GridLayoutGroup::SetConstraint(Constraint constraint, int count)
{
    // GridSize divides by the count, so zero must not be stored. Checking first leaves both fields
    // unchanged when it throws.
    if (count < 1)
    {
        throw InvalidArgumentError("a grid constraint count must be at least 1");
    }
    _constraint = constraint;
    _constraintCount = count;
}

glm::ivec2 GridLayoutGroup::GridSize(int childCount) const
{
    // No children counts as one, which keeps both dimensions at 1 or more.
    int n = std::max(childCount, 1);
    auto fit = [](float space, float cell, float spacing)
    {
        float step = cell + spacing;
        // A row has one spacing fewer than cells, so one is added to the space: 320 wide with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from being
        // lost to float rounding, and a step of zero or less gives a single cell.
        return step > 0.0f ? std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / step))) : 1;
    };
    // Rounds up, so a partly filled line counts: 7 children in 3 columns give 9 / 3 = 3 rows.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    glm::vec2 inner = InnerSize();
    int columns = 1;
    int rows = 1;
    switch (_constraint)
    {
    case Constraint::FixedColumnCount:
        columns = _constraintCount;
        rows = ceilDiv(n, columns);
        break;
    case Constraint::FixedRowCount:
        rows = _constraintCount;
        columns = ceilDiv(n, rows);
        break;
    case Constraint::Flexible:
        if (_axis == Axis::Horizontal)
        {
            columns = std::min(n, fit(inner.x, _cellSize.x, _spacing.x));
            rows = ceilDiv(n, columns);
        }
        else
        {
            rows = std::min(n, fit(inner.y, _cellSize.y, _spacing.y));
            columns = ceilDiv(n, rows);
        }
        break;
    }
    return {columns, rows};
}

glm::vec2 GridLayoutGroup::PreferredSize() const
{
    auto count = static_cast<int>(LayoutChildren().size());
    glm::ivec2 grid = GridSize(count);
    const RectOffset& p = Padding();
    glm::vec2 block = glm::vec2(grid) * _cellSize + glm::vec2(grid - glm::ivec2(1)) * _spacing;
    if (count == 0)
    {
        block = glm::vec2(0.0f);
    }
    return {block.x + p.left + p.right, block.y + p.top + p.bottom};
}

void GridLayoutGroup::SetLayout()
{
    const std::vector<RectTransform*>& children = LayoutChildren();
    if (children.empty())
    {
        return;
    }
    auto count = static_cast<int>(children.size());
    glm::ivec2 grid = GridSize(count);
    // The block the children actually fill, aligned within the padded area.
    glm::ivec2 used = grid;
    if (_axis == Axis::Horizontal)
    {
        // Two children in five fixed columns use only two, so alignment centres two cells and not
        // five.
        used.x = std::min(grid.x, count);
    }
    else
    {
        used.y = std::min(grid.y, count);
    }
    glm::vec2 block = glm::vec2(used) * _cellSize + glm::vec2(used - glm::ivec2(1)) * _spacing;
    glm::vec2 inner = InnerSize();
    glm::vec2 fraction = AlignmentFraction(ChildAlignment());
    const RectOffset& p = Padding();
    glm::vec2 origin{p.left + (inner.x - block.x) * fraction.x, p.top + (inner.y - block.y) * fraction.y};
    bool fromRight = _corner == Corner::UpperRight || _corner == Corner::LowerRight;
    bool fromBottom = _corner == Corner::LowerLeft || _corner == Corner::LowerRight;
    for (int i = 0; i < count; ++i)
    {
        // With 3 columns filled by rows, index 3 gives column 0, row 1; a right-hand start corner
        // then mirrors that column to 2.
        int column = _axis == Axis::Horizontal ? i % grid.x : i / grid.y;
        int row = _axis == Axis::Horizontal ? i / grid.x : i % grid.y;
        if (fromRight)
        {
            column = used.x - 1 - column;
        }
        if (fromBottom)
        {
            row = used.y - 1 - row;
        }
        float x = origin.x + static_cast<float>(column) * (_cellSize.x + _spacing.x);
        float y = origin.y + static_cast<float>(row) * (_cellSize.y + _spacing.y);
        children[static_cast<std::size_t>(i)]->SetInsetAndSizeFromParentEdge(RectEdge::Left, x, _cellSize.x);
        children[static_cast<std::size_t>(i)]->SetInsetAndSizeFromParentEdge(RectEdge::Top, y, _cellSize.y);
    }
}
} // namespace engine
