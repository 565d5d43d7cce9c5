/*
 * Scrolls a content object behind a viewport by dragging, wheel, inertia or a normalized position.
 * Positions are compared in viewport space through bounds(), which widens small content to the
 * view's size, and moves end in moveContentBy, which converts them to the content's anchored
 * position. In clamped mode clampOffset supplies the correction that keeps the content's edges
 * from entering the view. The drag handlers move the content directly, while lateUpdate measures
 * velocity during a drag, glides after it, and reports changes once per frame.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/Fields.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RectUtility.h"

namespace platform {

GameObject* ScrollRect::viewport() const {
    if (GameObject* set = mViewport.get()) return set;
    return gameObject();
}

// Both rects are in the viewport's local space. Without content, the content rect keeps its
// default value.
ScrollRect::Bounds ScrollRect::bounds() const {
    Bounds result;
    GameObject* view = viewport();
    result.view = view->rect();
    GameObject* content = mContent.get();
    if (!content) return result;
    result.content = boundsIn(*content, *view);
    // A content shorter than the view behaves as if it were view-sized, held in place by its pivot.
    Vec2 pivot = content->rectLayout().pivot;
    // A content 300 wide in a view of 400 leaves 100 over; with pivot 0.5 the box starts 50
    // further left and becomes 400 wide, so it has no room to scroll.
    float excessX = result.view.width - result.content.width;
    if (excessX > 0) {
        result.content.x -= excessX * pivot.x;
        result.content.width = result.view.width;
    }
    float excessY = result.view.height - result.content.height;
    if (excessY > 0) {
        result.content.y -= excessY * pivot.y;
        result.content.height = result.view.height;
    }
    return result;
}

float ScrollRect::normalizedOnAxis(int axis) const {
    Bounds now = bounds();
    float contentSize = axisValue(now.content.size(), axis);
    float viewSize = axisValue(now.view.size(), axis);
    float viewMin = axis == 0 ? now.view.xMin() : now.view.yMin();
    float contentMin = axis == 0 ? now.content.xMin() : now.content.yMin();
    // With nothing hidden the division below would be by almost zero, so the answer is just one
    // end or the other.
    if (contentSize - viewSize <= 0.001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
    // 0 shows the left or bottom end, 1 the right or top. Content 1000 wide starting at -150 in a
    // view from 0 to 400 gives 150 / 600 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::setNormalizedOnAxis(int axis, float position) {
    GameObject* content = mContent.get();
    if (!content) return;
    // Content size may depend on pending layout, so it is settled before measuring.
    layoutSubtree(*viewport());
    Bounds now = bounds();
    float hidden = axisValue(now.content.size(), axis) - axisValue(now.view.size(), axis);
    float viewMin = axis == 0 ? now.view.xMin() : now.view.yMin();
    float contentMin = axis == 0 ? now.content.xMin() : now.content.yMin();
    // The distance from the present start of the content to the wanted one. In the example of 1000
    // in 400, going from -150 to position 0.5 gives 0 - 300 + 150 = -150.
    float delta = viewMin - position * hidden - contentMin;
    if (std::fabs(delta) <= 0.01f) return;
    Vec2 move;
    setAxisValue(move, axis, delta);
    moveContentBy(move);
    // Stops a glide on this axis, which would carry the content away from the position just set.
    setAxisValue(mVelocity, axis, 0);
    // The bounds are read again because the content has just moved; a position outside 0 to 1 is
    // brought back here.
    if (movementType == MovementType::Clamped) moveContentBy(clampOffset(bounds(), {}));
}

Vec2 ScrollRect::normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}
void ScrollRect::setNormalizedPosition(Vec2 position) {
    setNormalizedOnAxis(0, position.x);
    setNormalizedOnAxis(1, position.y);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return normalizedOnAxis(0);
}
void ScrollRect::setHorizontalNormalizedPosition(float position) {
    setNormalizedOnAxis(0, position);
}
float ScrollRect::verticalNormalizedPosition() const {
    return normalizedOnAxis(1);
}
void ScrollRect::setVerticalNormalizedPosition(float position) {
    setNormalizedOnAxis(1, position);
}

// Returns what to add to delta so the moved content still covers the view. With view 0 to 400 and
// content 0 to 1000, a delta of 50 would open a gap at the start, so the offset is -50. Axes that
// don't scroll get no correction.
Vec2 ScrollRect::clampOffset(const Bounds& now, Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    auto along = [&](int axis, float viewMin, float viewMax, float contentMin, float contentMax) {
        float moved = axisValue(delta, axis);
        float gapAtStart = viewMin - (contentMin + moved);  // negative: the content starts inside the view
        float gapAtEnd = viewMax - (contentMax + moved);    // positive: the content ends inside the view
        if (gapAtStart < -0.001f)
            setAxisValue(offset, axis, gapAtStart);
        else if (gapAtEnd > 0.001f)
            setAxisValue(offset, axis, gapAtEnd);
    };
    if (horizontal) along(0, now.view.xMin(), now.view.xMax(), now.content.xMin(), now.content.xMax());
    if (vertical) along(1, now.view.yMin(), now.view.yMax(), now.content.yMin(), now.content.yMax());
    return offset;
}

void ScrollRect::moveContentBy(Vec2 delta) {
    if (GameObject* content = mContent.get()) moveAnchoredPositionBy(*content, delta, *viewport());
}

// The bounds passed in must describe the content as it is now, since the move is the difference
// from them.
void ScrollRect::moveContentTo(Vec2 contentMin, const Bounds& current) {
    moveContentBy(contentMin - Vec2{current.content.xMin(), current.content.yMin()});
}

void ScrollRect::onBeginDrag(PointerEventData& event) {
    if (!isActiveAndEnabled() || !mContent) return;
    // Grabbing the content stops its glide.
    mVelocity = {};
    mDragging = true;
    mPointerStart = viewport()->worldToLocal(event.position);
    Bounds now = bounds();
    mContentStart = {now.content.xMin(), now.content.yMin()};
}

void ScrollRect::onDrag(PointerEventData& event) {
    if (!mDragging || !isActiveAndEnabled() || !mContent) return;
    Vec2 pointerDelta = viewport()->worldToLocal(event.position) - mPointerStart;
    if (!horizontal) pointerDelta.x = 0;
    if (!vertical) pointerDelta.y = 0;
    Bounds now = bounds();
    // The target is derived from the start of the drag rather than from the last event. A pointer
    // that overshot the end must therefore come back the same way before the content follows.
    Vec2 target = mContentStart + pointerDelta;
    Vec2 current{now.content.xMin(), now.content.yMin()};
    if (movementType == MovementType::Clamped) target = target + clampOffset(now, target - current);
    moveContentTo(target, now);
}

void ScrollRect::onEndDrag(PointerEventData&) {
    mDragging = false;
}

void ScrollRect::onScroll(PointerEventData&, Vec2 scrollDelta) {
    if (!isActiveAndEnabled() || !mContent) return;
    // Turning the wheel away from you shows what is above: the content moves down.
    Vec2 delta{scrollDelta.x, -scrollDelta.y};
    // A list with one scrolling axis takes the stronger of the two wheel directions, so a sideways
    // wheel also moves a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    delta = delta * scrollSensitivity;
    Bounds now = bounds();
    // The clamp comes after the sensitivity, as it has to judge the distance really travelled.
    if (movementType == MovementType::Clamped) delta = delta + clampOffset(now, delta);
    moveContentBy(delta);
}

void ScrollRect::onEnable() {
    mHasPrevious = false;  // the first look only takes note; it is no change
}

void ScrollRect::onDisable() {
    mDragging = false;
    mVelocity = {};
}

// Runs after the frame's input: either glides and corrects the content, or samples the drag's
// speed, then compares the result with the previous frame.
void ScrollRect::lateUpdate(float deltaTime) {
    if (!mContent) return;
    Bounds now = bounds();
    Vec2 current{now.content.xMin(), now.content.yMin()};
    if (!mDragging) {
        Vec2 offset = clampOffset(now, {});
        // An offset without velocity also counts, for instance when the content has shrunk and
        // left a gap.
        if (offset.x != 0 || offset.y != 0 || mVelocity.x != 0 || mVelocity.y != 0) {
            Vec2 target = current;
            for (int axis = 0; axis < 2; ++axis) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate. At 0.25, a speed of 1000 is 500 after half a second.
                float speed =
                    inertia ? axisValue(mVelocity, axis) * std::pow(decelerationRate, deltaTime) : 0.0f;
                // The decay alone would not reach zero, so slow motion is cut off below one unit
                // per second.
                if (std::fabs(speed) < 1) speed = 0;
                setAxisValue(mVelocity, axis, speed);
                setAxisValue(target, axis, axisValue(target, axis) + speed * deltaTime);
            }
            if (movementType == MovementType::Clamped) {
                Vec2 back = clampOffset(now, target - current);
                if (back.x != 0) mVelocity.x = 0;  // it hit the end
                if (back.y != 0) mVelocity.y = 0;
                target = target + back;
            }
            moveContentTo(target, now);
        }
    } else if (inertia && deltaTime > 0 && mHasPrevious) {
        Vec2 previous{mPrevious.content.xMin(), mPrevious.content.yMin()};
        Vec2 measured = (current - previous) * (1.0f / deltaTime);
        // Smooths the speed over several frames: a frame of 0.02 s takes over 0.2 of the measured
        // value, and one of 0.1 s or longer all of it.
        float blend = std::min(1.0f, deltaTime * 10);
        mVelocity = mVelocity + (measured - mVelocity) * blend;
    }
    // Measured again to include the movement made above.
    now = bounds();
    if (!mHasPrevious) {
        mPrevious = now;
        mHasPrevious = true;
    } else if (now.view != mPrevious.view || now.content != mPrevious.content) {
        // Stored before the callback, so scrolling done by a listener is noticed in the next
        // frame.
        mPrevious = now;
        onValueChanged(normalizedPosition());
    }
}

void ScrollRect::visitFields(FieldVisitor& fields) {
    fields.field("content", mContent);
    fields.field("viewport", mViewport);
    fields.field("horizontal", horizontal);
    fields.field("vertical", vertical);
    fields.field("movementType", movementType, MovementType::Unrestricted, MovementType::Clamped);
    fields.field("inertia", inertia);
    fields.field("decelerationRate", decelerationRate, 0.0f, 1.0f);
    fields.field("scrollSensitivity", scrollSensitivity);
}

}  // namespace platform
