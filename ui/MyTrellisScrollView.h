#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace platform {
class ScrollRect;
}

// Glides the scroll area on the same object to a normalised position over a given time. Unlike the scroll
// area itself, the vertical position counts from the top: 0 is the top, 1 the bottom.
class MyTrellisScrollView : public platform::Component {
  public:
    void MoveX(float targetPosition, float second);
    void MoveY(float targetPosition, float second);
    void MoveToStart(float second);
    void MoveToMiddle(float second);
    void MoveToEnd(float second);

  protected:
    void awake() override;

  private:
    // Each axis moves as its own sequence; a new move does not stop a running one.
    platform::Routine Move(int axis, float target, float second);
    void Set(int axis, float position);
    float Get(int axis) const;

    platform::Ref<platform::ScrollRect> mScrollRect;
};
