#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

enum class MovementType { Unrestricted = 0, Clamped = 1 };

// A scroll area: a content rectangle moved inside a viewport by dragging or the wheel, and by code
// through the normalised position. Position (0, 0) shows the content's lower-left end: the end of a
// vertical list that grows downwards. With inertia the content glides on after a release.
class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  public:
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second of gliding
    float scrollSensitivity = 1;

    // Told the normalised position once per frame in which the content moved or changed size.
    Event<Vec2> onValueChanged;

    GameObject* content() const { return mContent.get(); }
    void setContent(GameObject* content) {
        mContent = content;
        mHasPrevious = false;
    }
    // The viewport set in the layout, else the scroll area's own object.
    GameObject* viewport() const;
    void setViewport(GameObject* viewport) { mViewport = viewport; }

    // 0 at the left (bottom) end, 1 at the right (top) end. Setting lays the content out first, so a
    // row added this frame counts.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float position);
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float position);

    Vec2 velocity() const { return mVelocity; }
    void stopMovement() { mVelocity = {}; }
    bool isDragging() const { return mDragging; }

    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;
    void onScroll(PointerEventData& event, Vec2 scrollDelta) override;

    void visitFields(FieldVisitor& fields) override;

  protected:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate(float deltaTime) override;

  private:
    struct Bounds {
        Rect view;
        Rect content;  // in the viewport's space; a content smaller than the view is counted as view-sized
    };
    Bounds bounds() const;
    float normalizedOnAxis(int axis) const;
    void setNormalizedOnAxis(int axis, float position);
    // How far the content must move back to stay inside the view after moving by `delta`.
    Vec2 clampOffset(const Bounds& bounds, Vec2 delta) const;
    // Moves the content by a distance measured in the viewport's space.
    void moveContentBy(Vec2 delta);
    void moveContentTo(Vec2 contentMin, const Bounds& current);

    Ref<GameObject> mContent;
    Ref<GameObject> mViewport;
    bool mDragging = false;
    Vec2 mPointerStart;
    Vec2 mContentStart;
    Vec2 mVelocity;
    Bounds mPrevious;  // as seen at the last late update
    bool mHasPrevious = false;
};

}  // namespace platform
