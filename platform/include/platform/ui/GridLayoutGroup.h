#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Children in cells of one size, filling rows (or columns) from a start corner. Without a constraint
// as many columns as fit the width are used.
class GridLayoutGroup : public LayoutGroup {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void calculateLayoutInput(int axis) override;
    void setLayout(int axis) override;

    void visitFields(FieldVisitor& fields) override;

  private:
    // How many cells fit along an axis of the given length.
    int cellsThatFit(int axis, float length) const;
};

}  // namespace platform
