/*
 * Helpers that place a widget through its anchors and convert vectors and boxes between object
 * spaces. The setters read the whole layout, change one axis and write it back, so the other axis
 * keeps its values. Axis 0 is horizontal and axis 1 vertical, with y growing upwards.
 */
#include "platform/ui/RectUtility.h"

#include <algorithm>

namespace platform {

void setInsetAndSizeFromParentEdge(GameObject& widget, int axis, float inset, float size) {
    RectLayout layout = widget.rectLayout();
    float edge = axis == 0 ? 0.0f : 1.0f;  // left or top
    setAxisValue(layout.anchorMin, axis, edge);
    setAxisValue(layout.anchorMax, axis, edge);
    // With both anchors on one edge the parent adds nothing to the size, so sizeDelta is the size
    // itself.
    setAxisValue(layout.sizeDelta, axis, size);
    // The position is that of the pivot. Inset 10, size 100 and pivot 0.5 give 60 from the left,
    // or -60 from the top.
    float pivot = axisValue(layout.pivot, axis);
    setAxisValue(layout.anchoredPosition, axis,
                 axis == 0 ? inset + size * pivot : -(inset + size * (1 - pivot)));
    widget.setRectLayout(layout);
}

void setSizeWithCurrentAnchors(GameObject& widget, int axis, float size) {
    RectLayout layout = widget.rectLayout();
    const GameObject* parent = widget.parent();
    float parentSize = parent ? axisValue(parent->size(), axis) : 0.0f;
    float span = axisValue(layout.anchorMax, axis) - axisValue(layout.anchorMin, axis);
    // The anchors already supply part of the size: in a parent 400 wide with anchors at 0.25 and
    // 0.75, a width of 300 needs a sizeDelta of 100.
    setAxisValue(layout.sizeDelta, axis, size - parentSize * span);
    widget.setRectLayout(layout);
}

// Converts a direction, so translation plays no part; a null target means world space.
Vec2 transformVector(Vec2 vector, const GameObject& from, const GameObject* to) {
    Vec2 world = from.worldMatrix().applyVector(vector);
    return to ? to->worldMatrix().inverse().applyVector(world) : world;
}

void moveAnchoredPositionBy(GameObject& widget, Vec2 distance, const GameObject& measuredIn) {
    if (distance.x == 0 && distance.y == 0) return;
    widget.setAnchoredPosition(widget.anchoredPosition() +
                               transformVector(distance, measuredIn, widget.parent()));
}

namespace {
Rect boxAround(const std::array<Vec2, 4>& points) {
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

// A rotated object yields the box enclosing its corners, which is larger than its own rect.
Rect boundsIn(const GameObject& object, const GameObject& space) {
    auto corners = object.worldCorners();
    Affine2D toSpace = space.worldMatrix().inverse();
    std::array<Vec2, 4> points;
    for (int i = 0; i < 4; ++i)
        points[i] = toSpace.apply(corners[i]).xy();
    return boxAround(points);
}

Rect screenBounds(const GameObject& object) {
    auto corners = object.worldCorners();
    return boxAround({corners[0].xy(), corners[1].xy(), corners[2].xy(), corners[3].xy()});
}

}  // namespace platform
