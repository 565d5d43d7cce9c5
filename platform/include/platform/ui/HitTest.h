#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform {

class World;

// The touch hit test. An object is hit at a screen point when one of its graphics catches touches
// (active, enabled, its touch flag on, no canvas group above with touch blocking off), it lies in a
// canvas that has an enabled GraphicRaycaster (its nearest canvas), its rectangle contains the point
// (rotation, scale and pivot included), and no RaycastFilter on it or above clips the point away.
//
// Hits are ordered topmost first: by the sorting order of their canvas, then by drawing order (later
// siblings and their children over earlier ones, depth first; root canvases of equal order by their
// place among the roots).
std::vector<GameObject*> raycastAll(const World& world, Vec2 screenPoint);
// The topmost hit, or nullptr.
GameObject* raycastTop(const World& world, Vec2 screenPoint);

}  // namespace platform
