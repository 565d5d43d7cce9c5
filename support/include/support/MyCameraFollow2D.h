#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

// Sits on the camera's object and follows a target in x and y, each axis smoothed on its own, after
// every ordinary update (so the target has moved for this frame). With bounds on, the camera stays
// inside them whichever way round they are given; z stays.
class MyCameraFollow2D : public platform::Component {
  public:
    platform::Ref<platform::GameObject> mTarget;
    float mSmoothTimeX = 0.05f;
    float mSmoothTimeY = 0.05f;
    bool mIsBound = false;
    platform::Vec2 mMinPosition{-10, -5};
    platform::Vec2 mMaxPosition{10, 5};

    platform::Vec2 Velocity() const { return mVelocity; }

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void lateUpdate(float deltaTime) override;

  private:
    platform::Vec2 mVelocity{0, 0};
};
