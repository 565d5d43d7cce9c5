/*
 * Moves a scroll area along either axis, at once or as a sequence that advances each frame. Get
 * and Set alone turn the vertical position round, so the rest of the code counts from the top. The
 * scroll area is found in awake; without one, Get gives 0 and Set does nothing.
 */
#include "MyTrellisScrollView.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/ui/ScrollRect.h"

void MyTrellisScrollView::awake() {
    mScrollRect = getComponent<platform::ScrollRect>();
}

float MyTrellisScrollView::Get(int axis) const {
    if (!mScrollRect) return 0;
    return axis == 0 ? mScrollRect->horizontalNormalizedPosition()
                     : 1 - mScrollRect->verticalNormalizedPosition();
}

void MyTrellisScrollView::Set(int axis, float position) {
    if (!mScrollRect) return;
    // A vertical position of 0.25 from the top is written to the scroll area as 0.75.
    if (axis == 0)
        mScrollRect->setHorizontalNormalizedPosition(position);
    else
        mScrollRect->setVerticalNormalizedPosition(1 - position);
}

void MyTrellisScrollView::MoveX(float targetPosition, float second) {
    // No time to take, or an object that cannot run sequences: there at once.
    if (second <= 0 || !isActiveAndEnabled()) {
        Set(0, targetPosition);
        return;
    }
    startCoroutine(Move(0, targetPosition, second));
}

void MyTrellisScrollView::MoveY(float targetPosition, float second) {
    if (second <= 0 || !isActiveAndEnabled()) {
        Set(1, targetPosition);
        return;
    }
    startCoroutine(Move(1, targetPosition, second));
}

// Only the axes the scroll area allows are moved; with both allowed, two sequences run side by
// side.
void MyTrellisScrollView::MoveToStart(float second) {
    if (mScrollRect && mScrollRect->horizontal) MoveX(0, second);
    if (mScrollRect && mScrollRect->vertical) MoveY(0, second);
}

void MyTrellisScrollView::MoveToMiddle(float second) {
    if (mScrollRect && mScrollRect->horizontal) MoveX(0.5f, second);
    if (mScrollRect && mScrollRect->vertical) MoveY(0.5f, second);
}

void MyTrellisScrollView::MoveToEnd(float second) {
    if (mScrollRect && mScrollRect->horizontal) MoveX(1, second);
    if (mScrollRect && mScrollRect->vertical) MoveY(1, second);
}

platform::Routine MyTrellisScrollView::Move(int axis, float target, float second) {
    const float start = Get(axis);
    float t = 0;
    while (t < 1) {
        co_await platform::NextFrame{};
        const float deltaTime = world().time().deltaTime;
        // A frame that takes no time would never finish the glide.
        t = deltaTime > 0 ? t + deltaTime / second : 1;
        // The last frame usually carries t past 1; the clamp stops the glide at its target.
        Set(axis, start + (target - start) * std::clamp(t, 0.0f, 1.0f));
    }
}
