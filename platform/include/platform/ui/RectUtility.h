#pragma once

#include "platform/GameObject.h"

namespace platform {

// Axis 0 is horizontal (x), axis 1 vertical (y).
inline float axisValue(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline void setAxisValue(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// Places a widget along one axis the way layout groups do: anchored to its parent's left edge (x) or top
// edge (y), `inset` in from that edge, `size` long. The other axis is left alone.
void setInsetAndSizeFromParentEdge(GameObject& widget, int axis, float inset, float size);

// Gives the rectangle this length along one axis without touching its anchors, pivot or position.
void setSizeWithCurrentAnchors(GameObject& widget, int axis, float size);

// The axis-aligned box around an object's rectangle, in another object's own space.
Rect boundsIn(const GameObject& object, const GameObject& space);

// A distance measured in one object's space, measured in another's (nullptr: the world).
Vec2 transformVector(Vec2 vector, const GameObject& from, const GameObject* to);

// Moves a widget by a distance measured in another object's space (a scroll view's viewport).
void moveAnchoredPositionBy(GameObject& widget, Vec2 distance, const GameObject& measuredIn);

// The axis-aligned box around an object's rectangle on screen.
Rect screenBounds(const GameObject& object);

}  // namespace platform
