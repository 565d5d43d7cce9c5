#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class GameObject;

// Implemented by components that want to hear when an area on their object starts or stops overlapping
// another area. `other` is the other area's object; its tag says what it is ("dummyCardRecycle").
class TriggerHandler {
  public:
    virtual ~TriggerHandler() = default;
    virtual void onTriggerEnter(GameObject* /*other*/) {}
    virtual void onTriggerExit(GameObject* /*other*/) {}
};

// A 2D box that takes part in overlap checks at every fixed step while it is active and enabled. The
// box is the object's rectangle unless `size` is set, shifted by `offset` in the object's own space, and
// it turns and scales with the object (cards are rotated in the fan).
class TriggerArea : public Component {
  public:
    Vec2 size;    // (0, 0): the object's rectangle
    Vec2 offset;  // moves the box's centre, in the object's own units

    // Lower left, upper left, upper right, lower right, in world space.
    std::array<Vec2, 4> worldCorners() const;

    void visitFields(FieldVisitor& fields) override;

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
