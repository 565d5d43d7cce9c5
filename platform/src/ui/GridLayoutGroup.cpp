/*
 * Arranges children in a grid of equal cells. calculateLayoutInput reports the width and height
 * the grid asks for; setLayout then sets only the cell widths in its pass for axis 0 and places
 * the children on both axes in its pass for axis 1, so the order of the passes matters. The
 * numbers of columns and rows come from the constraint or, when it is flexible, from how many
 * cells fit the object's current size.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/Fields.h"
#include "platform/ui/RectUtility.h"

namespace platform {

namespace {
// Rounds up: 7 children at 3 per line need 3 lines, and no children need none. Adding per - 1
// before dividing could overflow, since cellsThatFit may hand over INT_MAX.
int ceilDivide(int count, int per) {
    if (per <= 0) return 0;
    return count / per + (count % per > 0 ? 1 : 0);
}
}  // namespace

int GridLayoutGroup::cellsThatFit(int axis, float length) const {
    float step = axisValue(cellSize, axis) + axisValue(spacing, axis);
    // Cells that do not advance all fit, and the division below needs a positive step.
    if (step <= 0) return INT_MAX;
    float inner = length - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // The last cell has no spacing after it, so one spacing is added back: an inner length of 320
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from
    // losing a cell that fits exactly, and a group that is too small still gets one cell.
    return std::max(1, static_cast<int>(std::floor((inner + axisValue(spacing, axis) + 0.001f) / step)));
}

void GridLayoutGroup::calculateLayoutInput(int axis) {
    int count = static_cast<int>(arrangedChildren().size());
    int perLine = std::max(1, constraintCount);
    float step = axisValue(cellSize, axis) + axisValue(spacing, axis);
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    auto space = [&](int cells) {
        // Three cells of 100 with spacing 10 and padding 20 need 20 + 330 - 10 = 340.
        return combinedPadding + step * static_cast<float>(cells) - axisValue(spacing, axis);
    };
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = perLine;
        } else if (constraint == GridConstraint::FixedRowCount) {
            minColumns = preferredColumns = ceilDivide(count, perLine);
        } else {
            // Prefers a roughly square grid, so 10 children ask for 4 columns, while the minimum
            // stays at one.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        setLayoutInputForAxis(space(minColumns), space(preferredColumns), -1, 0);
        return;
    }
    int rows = 0;
    if (constraint == GridConstraint::FixedColumnCount)
        rows = ceilDivide(count, perLine);
    else if (constraint == GridConstraint::FixedRowCount)
        rows = perLine;
    else
        rows = ceilDivide(count, cellsThatFit(0, gameObject()->size().x));
    setLayoutInputForAxis(space(rows), space(rows), -1, 1);
}

void GridLayoutGroup::setLayout(int axis) {
    const auto& children = arrangedChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Widths first, so that texts in the cells wrap at the right width before heights are measured.
        for (GameObject* child : children) {
            RectLayout layout = child->rectLayout();
            // With both anchors on one point, sizeDelta is the width itself and not a difference
            // from the parent's width.
            layout.anchorMin.x = layout.anchorMax.x = 0;
            layout.sizeDelta.x = cellSize.x;
            child->setRectLayout(layout);
        }
        return;
    }
    if (count == 0) return;
    Vec2 size = gameObject()->size();
    int perLine = std::max(1, constraintCount);
    int columns = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = perLine;
        rows = std::max(1, ceilDivide(count, columns));
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = perLine;
        columns = std::max(1, ceilDivide(count, rows));
    } else {
        columns = cellsThatFit(0, size.x);
        rows = cellsThatFit(1, size.y);
    }
    int cellsPerMainAxis = 0, usedColumns = 0, usedRows = 0;
    if (startAxis == GridAxis::Horizontal) {
        cellsPerMainAxis = columns;
        // Only cells in use count for the alignment: 2 children in a grid 5 columns wide are
        // aligned as a block of 2. The return on an empty group above keeps the upper bound at 1
        // or more, as std::clamp requires.
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, ceilDivide(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = rows;
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, ceilDivide(count, cellsPerMainAxis));
    }
    Vec2 required{
        static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
        static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    Vec2 start{startOffset(0, required.x, size.x), startOffset(1, required.y, size.y)};
    bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // With 3 columns filled row by row, child 7 goes to column 1, row 2.
        int column = startAxis == GridAxis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int row = startAxis == GridAxis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        // Mirroring stays inside the used block: with 3 columns in use, column 0 becomes 2.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        setChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(column),
                          cellSize.x);
        setChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(row),
                          cellSize.y);
    }
}

void GridLayoutGroup::visitFields(FieldVisitor& fields) {
    LayoutGroup::visitFields(fields);
    fields.field("cellSize", cellSize);
    fields.field("spacing", spacing);
    fields.field("startCorner", startCorner, GridCorner::UpperLeft, GridCorner::LowerRight);
    fields.field("startAxis", startAxis, GridAxis::Horizontal, GridAxis::Vertical);
    fields.field("constraint", constraint, GridConstraint::Flexible, GridConstraint::FixedRowCount);
    fields.field("constraintCount", constraintCount, 1, std::numeric_limits<int>::max());
}

}  // namespace platform
