#pragma once

#include <optional>

#include "platform/Component.h"

namespace platform {

// Clips everything below it (and its own object) to its rectangle, on screen and for touches: a
// scroll view's viewport, the band the running text passes through.
class RectMask : public Component {
  public:
    // Whether an active mask at or above the object leaves the screen point outside its rectangle, so
    // a touch there must not reach the object.
    static bool isClippedAway(const GameObject* object, Vec2 screenPoint);

    // The screen area the object may draw in: the overlap of the boxes around every active mask at or
    // above it. Nothing when no mask applies; an empty rectangle when the masks do not overlap.
    static std::optional<Rect> clipRect(const GameObject* object);
};

}  // namespace platform
