/*
 * Lines children up along one axis and fits each of them separately on the other, with the same
 * code for rows and columns. calculateLayoutInput stores the minimum, preferred and flexible
 * totals of an axis, and setLayout reads them back through minSize, preferredSize and
 * flexibleSize, so it must run after the calculation for that axis. Both take their figures from
 * childSizes, which keeps measuring and placing in agreement.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/ui/RectUtility.h"

namespace platform {

LayoutSizes HorizontalOrVerticalLayoutGroup::childSizes(const GameObject& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes;
    if (control) {
        sizes = layoutSizes(child, axis);
    } else {
        // A child the group does not size counts with the length it has.
        float length = axisValue(child.size(), axis);
        sizes = {length, length, 0};
    }
    // Gives the child a weight of at least 1 in sharing out spare room; a larger weight of its own
    // is kept.
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::calculateLayoutInput(int axis) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True for the height of a row and the width of a column. There the largest child decides; on
    // the other axis the sizes add up.
    bool acrossTheRow = mVertical != (axis == 1);  // the axis along which children sit side by side
    const auto& children = arrangedChildren();
    for (GameObject* child : children) {
        LayoutSizes sizes = childSizes(*child, axis);
        if (acrossTheRow) {
            totalMin = std::max(sizes.min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + spacing;
            totalPreferred += sizes.preferred + spacing;
            totalFlexible += sizes.flexible;
        }
    }
    if (!acrossTheRow && !children.empty()) {
        // The loop added a spacing after every child, one more than there are gaps: three children
        // of 50 with spacing 10 come to 180 and end at 170. An empty group added none, so it must
        // not lose one.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps the preferred total from falling below the minimum, so that the shrink ratio in
    // setLayout has a positive divisor.
    totalPreferred = std::max(totalMin, totalPreferred);
    setLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::setLayout(int axis) {
    float size = axisValue(gameObject()->size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = alignmentOnAxis(axis);
    bool acrossTheRow = mVertical != (axis == 1);
    const auto& children = arrangedChildren();

    if (acrossTheRow) {
        float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (GameObject* child : children) {
            LayoutSizes sizes = childSizes(*child, axis);
            // The inner size, within [min, preferred]; a flexible child may take up to the whole group.
            float limit = sizes.flexible > 0 ? size : sizes.preferred;
            float required = std::max(sizes.min, std::min(innerSize, limit));
            float start = startOffset(axis, required, size);
            if (control) {
                setChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its own size and only moves within its cell: 60 wide in a cell
                // of 100 at alignment 0.5, it is shifted by 20.
                float offsetInCell = (required - axisValue(child->size(), axis)) * alignment;
                setChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleShare = 0;
    float surplus = size - preferredSize(axis);
    if (surplus > 0) {
        // No child wants the spare room, so the whole block moves according to the alignment.
        if (flexibleSize(axis) == 0)
            position = startOffset(axis, preferredSize(axis) - combinedPadding, size);
        else if (flexibleSize(axis) > 0)
            flexibleShare = surplus / flexibleSize(axis);
    }
    // Short of the preferred total, children shrink from preferred towards minimum together.
    float towardsPreferred = 0;
    // With a minimum of 100 and a preferred total of 200, a size of 150 gives 0.5, and each child
    // ends halfway between its two sizes. Below the minimum the clamp gives 0, so children keep
    // their minimum and run over the edge. Equal totals would divide by zero.
    if (minSize(axis) != preferredSize(axis))
        towardsPreferred =
            std::clamp((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)), 0.0f, 1.0f);
    for (GameObject* child : children) {
        LayoutSizes sizes = childSizes(*child, axis);
        float childSize =
            sizes.min + (sizes.preferred - sizes.min) * towardsPreferred + sizes.flexible * flexibleShare;
        if (control) {
            setChildAlongAxis(*child, axis, position, childSize);
        } else {
            float offsetInCell = (childSize - axisValue(child->size(), axis)) * alignment;
            setChildAlongAxis(*child, axis, position + offsetInCell);
        }
        // Moves on by the computed cell even when the child keeps another size, so the positions
        // match the totals.
        position += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::visitFields(FieldVisitor& fields) {
    LayoutGroup::visitFields(fields);
    fields.field("spacing", spacing);
    fields.field("childControlWidth", childControlWidth);
    fields.field("childControlHeight", childControlHeight);
    fields.field("childForceExpandWidth", childForceExpandWidth);
    fields.field("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace platform
