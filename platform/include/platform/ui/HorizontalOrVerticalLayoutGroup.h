#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

// Children in a row or a column, `spacing` apart. With "control child size" the group sets the
// children's lengths from their min, preferred and flexible sizes; with "force expand" every child
// also takes a share of the space left over.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void calculateLayoutInput(int axis) override;
    void setLayout(int axis) override;

    void visitFields(FieldVisitor& fields) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : mVertical(vertical) {}

  private:
    LayoutSizes childSizes(const GameObject& child, int axis) const;

    bool mVertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace platform
