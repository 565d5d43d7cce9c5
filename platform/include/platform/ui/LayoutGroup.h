#pragma once

#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/LayoutElement.h"

namespace platform {

// A component that sizes or places rectangles in the layout pass (layout groups, size fitters).
// It joins the world's layout system while it is enabled.
class LayoutController : public Component {
  public:
    // Runs parents first, once per axis, once every object's sizes along that axis are known.
    virtual void setLayout(int axis) = 0;
    // Controllers that size their own object run before those that place its children.
    virtual bool sizesItself() const { return false; }
    // Groups place their children; the layout pass then goes on into those children.
    virtual bool arrangesChildren() const { return false; }

  protected:
    void onEnable() override;
    void onDisable() override;
};

// Space kept free inside a group's rectangle, in pixels.
struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const Padding&) const = default;
};

// Base of the groups that arrange their active children (those a layout element does not exclude).
// A group also reports the size its arrangement needs, so groups nest and size fitters can use it.
class LayoutGroup : public LayoutController, public LayoutSource {
  public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    // The children it arranges, in sibling order.
    std::vector<GameObject*> rectChildren() const;

    bool arrangesChildren() const override { return true; }

    float minSize(int axis) const override { return mTotals[axis].min; }
    float preferredSize(int axis) const override { return mTotals[axis].preferred; }
    float flexibleSize(int axis) const override { return mTotals[axis].flexible; }

    void visitFields(FieldVisitor& fields) override;

  protected:
    void setLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // rectChildren(), kept in a buffer the group reuses from frame to frame.
    const std::vector<GameObject*>& arrangedChildren();
    // Where content `requiredSpace` long starts (from the left, or from the top) in `available`
    // (the group's length along the axis), as the alignment says.
    float startOffset(int axis, float requiredSpace, float available) const;
    // 0 = start, 0.5 = centre, 1 = end, along an axis (y counted from the top).
    float alignmentOnAxis(int axis) const;
    // Anchors the child to the left (x) or top (y) edge, `position` in, with that length.
    static void setChildAlongAxis(GameObject& child, int axis, float position, float size);
    // The same, keeping the child's own length.
    static void setChildAlongAxis(GameObject& child, int axis, float position);

  private:
    std::array<LayoutSizes, 2> mTotals;
    std::vector<GameObject*> mChildren;
};

}  // namespace platform
