#pragma once

#include "platform/Math.h"

namespace platform {

// Implemented by components that clip touches (a rectangular mask, a scroll viewport). The hit test asks
// every active, enabled filter on the touched object and on its ancestors; one refusal is enough to
// let the touch pass beneath, as if the widget were not drawn there.
class RaycastFilter {
  public:
    virtual ~RaycastFilter() = default;
    virtual bool allowsRaycastAt(Vec2 screenPoint) const = 0;
};

}  // namespace platform
