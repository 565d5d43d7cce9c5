#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

class GameObject;

// One pointer (mouse or a single touch) as the handlers see it.
struct PointerEventData {
    Vec2 position;       // current screen position, pixels, origin bottom left
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the last event
    // The topmost touch-catching object under the pointer at the press, and now.
    Ref<GameObject> pressRaycast;
    Ref<GameObject> currentRaycast;
    // The objects that took the press and the drag (the hit object or its nearest handling ancestor).
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    bool used = false;  // a handler may mark the event as consumed
    // A mouse pointer moving with no button down: only a mouse hovers, a finger never does.
    bool hovering = false;
};

// The pointer shapes the desktop window can show.
enum class CursorKind { Arrow = 0, Hand = 1 };

// Handler kinds a component may implement; several on one component are fine (a card takes press,
// drag and release). An event goes to the hit object or its nearest ancestor that handles that kind.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& event) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& event) = 0;
};
// A press and a release on the same handler.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& event) = 0;
};
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& event) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& event) = 0;
};
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& event) = 0;
};
// Called on the object under the pointer when a drag ends there, before the dragged object's end.
class DropHandler {
  public:
    virtual ~DropHandler() = default;
    virtual void onDrop(PointerEventData& event) = 0;
};
class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& event) = 0;
};
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& event) = 0;
};
// What the mouse pointer should look like over this object (a card that can be picked up shows a hand).
// The nearest one above the hovered object decides.
class CursorShapeSource {
  public:
    virtual ~CursorShapeSource() = default;
    virtual CursorKind cursorShape() const = 0;
};
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEventData& event, Vec2 scrollDelta) = 0;
};

}  // namespace platform
