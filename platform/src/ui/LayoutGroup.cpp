/*
 * Gives layout groups their common behaviour: registration with the world's LayoutSystem, the
 * choice of children to arrange, and their placement along an axis. Axis 0 is horizontal and axis
 * 1 vertical throughout. During a LayoutPass the child list comes from the pass if it knows the
 * object; otherwise it is built here by the same tests.
 */
#include "platform/ui/LayoutGroup.h"

#include "LayoutPass.h"
#include "platform/Fields.h"
#include "platform/World.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RectUtility.h"

namespace platform {

void LayoutController::onEnable() {
    if (LayoutSystem* system = world().system<LayoutSystem>()) system->add(this);
}

void LayoutController::onDisable() {
    if (LayoutSystem* system = world().system<LayoutSystem>()) system->remove(this);
}

std::vector<GameObject*> LayoutGroup::rectChildren() const {
    std::vector<GameObject*> result;
    if (LayoutPass* pass = LayoutPass::active(); pass && pass->arrangedChildren(*gameObject(), result))
        return result;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* child = gameObject()->child(i);
        if (child->activeSelf() && child->hasRect() && !child->isDestroying() &&
            !platform::ignoresLayout(*child))
            result.push_back(child);
    }
    return result;
}

void LayoutGroup::setLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    mTotals[axis] = {min, preferred, flexible};
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    return axis == 0 ? horizontalFraction(childAlignment) : fractionFromTop(childAlignment);
}

// The returned reference is to mChildren, so the next call overwrites the list.
const std::vector<GameObject*>& LayoutGroup::arrangedChildren() {
    if (LayoutPass* pass = LayoutPass::active(); pass && pass->arrangedChildren(*gameObject(), mChildren))
        return mChildren;
    mChildren = rectChildren();
    return mChildren;
}

float LayoutGroup::startOffset(int axis, float requiredSpace, float available) const {
    float withPadding =
        requiredSpace + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // With 100 available, 60 required and 10 of padding on each side, the surplus is 20; at a
    // fraction of 0.5 the children start at 10 + 10 = 20. If the content doesn't fit, the surplus
    // is negative and a fraction above 0 shifts the start back by that share.
    float surplus = available - withPadding;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::setChildAlongAxis(GameObject& child, int axis, float position, float size) {
    setInsetAndSizeFromParentEdge(child, axis, position, size);
}

void LayoutGroup::setChildAlongAxis(GameObject& child, int axis, float position) {
    setInsetAndSizeFromParentEdge(child, axis, position, axisValue(child.size(), axis));
}

void LayoutGroup::visitFields(FieldVisitor& fields) {
    std::vector<int> sides{padding.left, padding.right, padding.top, padding.bottom};
    fields.field("padding", sides);  // [left, right, top, bottom], or one value for every side
    // A list of another length leaves the padding as it was.
    if (sides.size() == 4)
        padding = {sides[0], sides[1], sides[2], sides[3]};
    else if (sides.size() == 1)
        padding = {sides[0], sides[0], sides[0], sides[0]};
    fields.field("childAlignment", childAlignment, Alignment::UpperLeft, Alignment::LowerRight);
}

}  // namespace platform
