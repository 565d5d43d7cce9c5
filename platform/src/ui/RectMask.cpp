/*
 * Clips UI to the rects of live masks on an object and its ancestors, either by testing a point or
 * by intersecting the masks' screen boxes.
 */
#include "platform/ui/RectMask.h"

#include <algorithm>

#include "platform/ui/RectUtility.h"

namespace platform {

namespace {
bool hasLiveMask(const GameObject& object) {
    for (const RectMask* mask : object.getComponents<RectMask>())
        if (mask->isActiveAndEnabled()) return true;
    return false;
}
}  // namespace

// The point test uses each mask's own shape, while clipRect works with axis-aligned boxes around
// them.
bool RectMask::isClippedAway(const GameObject* object, Vec2 screenPoint) {
    for (const GameObject* at = object; at; at = at->parent())
        if (hasLiveMask(*at) && !at->containsWorldPoint(screenPoint)) return true;
    return false;
}

// An empty optional means no mask applies; a rect of zero size means nothing is left to show.
std::optional<Rect> RectMask::clipRect(const GameObject* object) {
    std::optional<Rect> clip;
    for (const GameObject* at = object; at; at = at->parent()) {
        if (!hasLiveMask(*at)) continue;
        Rect box = screenBounds(*at);
        if (!clip) {
            clip = box;
            continue;
        }
        float left = std::max(clip->xMin(), box.xMin()), right = std::min(clip->xMax(), box.xMax());
        float bottom = std::max(clip->yMin(), box.yMin()), top = std::min(clip->yMax(), box.yMax());
        // Masks that don't overlap would give a negative size: left 50 and right 40 become width
        // 0.
        clip = Rect{left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    return clip;
}

}  // namespace platform
