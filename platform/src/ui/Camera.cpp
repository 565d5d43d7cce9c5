/*
 * Holds a camera's settings and hands them to a field visitor; layers are matched by name against
 * the culling mask, so an empty mask draws none.
 */
#include "platform/ui/Camera.h"

#include <algorithm>

#include "platform/Fields.h"

namespace platform {

bool Camera::drawsLayer(std::string_view layer) const {
    return std::find(cullingMask.begin(), cullingMask.end(), layer) != cullingMask.end();
}

void Camera::visitFields(FieldVisitor& fields) {
    fields.field("clearFlags", clearFlags, ClearFlags::Nothing, ClearFlags::SolidColor);
    fields.field("backgroundColor", backgroundColor);
    fields.field("cullingMask", cullingMask);
    fields.field("depth", depth);
}

}  // namespace platform
