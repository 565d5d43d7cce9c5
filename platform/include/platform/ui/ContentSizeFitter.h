#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Sizes its own rectangle to what the object's components ask for (a text's preferred width, a layout
// group's total), keeping the anchors and the pivot, so the rectangle grows away from the pivot.
class ContentSizeFitter : public LayoutController {
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void setLayout(int axis) override;
    bool sizesItself() const override { return true; }

    void visitFields(FieldVisitor& fields) override;
};

}  // namespace platform
