/*
 * Moves its game object smoothly towards a target in lateUpdate, treating x and y separately,
 * leaving z alone and optionally keeping the result within bounds; mVelocity carries the smoothing
 * state from one update to the next.
 */
#include "support/MyCameraFollow2D.h"

#include <algorithm>

#include "platform/Fields.h"
#include "support/MyUtilities.h"

void MyCameraFollow2D::visitFields(platform::FieldVisitor& fields) {
    fields.field("target", mTarget);
    fields.field("smoothTimeX", mSmoothTimeX);
    fields.field("smoothTimeY", mSmoothTimeY);
    fields.field("isBound", mIsBound);
    fields.field("minPosition", mMinPosition);
    fields.field("maxPosition", mMaxPosition);
}

void MyCameraFollow2D::lateUpdate(float deltaTime) {
    const platform::GameObject* target = mTarget.get();
    if (!target) return;
    const platform::Vec3 goal = target->position();
    platform::Vec3 position = gameObject()->position();
    position.x = MyUtilities::SmoothDamp(position.x, goal.x, mVelocity.x, mSmoothTimeX, deltaTime);
    position.y = MyUtilities::SmoothDamp(position.y, goal.y, mVelocity.y, mSmoothTimeY, deltaTime);
    if (mIsBound) {
        // std::clamp needs its low bound not to exceed the high one, so the corners are sorted per
        // axis and may be given either way round. With 5 and -5, a position of 8 becomes 5.
        position.x = std::clamp(position.x, std::min(mMinPosition.x, mMaxPosition.x),
                                std::max(mMinPosition.x, mMaxPosition.x));
        position.y = std::clamp(position.y, std::min(mMinPosition.y, mMaxPosition.y),
                                std::max(mMinPosition.y, mMaxPosition.y));
    }
    gameObject()->setPosition(position);
}
