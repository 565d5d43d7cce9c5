/*
 * Resizes its own object to the minimum or preferred size that layoutSizes reports, one axis at a
 * time. An unconstrained axis is left as it is, so width and height can follow different rules.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/Fields.h"
#include "platform/ui/RectUtility.h"

namespace platform {

void ContentSizeFitter::setLayout(int axis) {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    LayoutSizes sizes = layoutSizes(*gameObject(), axis);
    setSizeWithCurrentAnchors(*gameObject(), axis, fit == FitMode::MinSize ? sizes.min : sizes.preferred);
}

void ContentSizeFitter::visitFields(FieldVisitor& fields) {
    fields.field("horizontalFit", horizontalFit, FitMode::Unconstrained, FitMode::PreferredSize);
    fields.field("verticalFit", verticalFit, FitMode::Unconstrained, FitMode::PreferredSize);
}

}  // namespace platform
