#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui/Key.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

// Turns raw input into widget events. Backends (the window, the headless driver) feed it pointer
// presses, moves and releases in screen pixels, scrolling, the back key, typing and key presses; it
// queues them and delivers them all at the next frame's input dispatch, in order, before that frame's
// updates.
//
// Keys: every key down and up is kept for the frame it was delivered in (`keyEvents`), for whoever
// reads the keyboard in its update. Escape going down is also the back key; Enter and Backspace going
// down also reach the focused text field (its submit and backspace), and such an event is marked
// `takenByText` so no one else acts on it.
//
// One pointer only: mouse and touch are the same pointer and a second finger is not seen. Routing:
// - the hit test (HitTest.h) picks the topmost touch-catching object under the pointer;
// - an event goes to the hit object or its nearest ancestor that handles that kind;
// - the press goes to the nearest press handler, or else to the nearest click handler: the press
//   target. The drag target is the nearest drag handler, chosen at the press;
// - drag steps begin once the pointer is `dragThreshold` pixels away from the press;
// - the release goes to the press target; a click follows only when the nearest click handler under
//   the pointer at the release is the press target;
// - when a drag begins on another target than the press target, the press target gets its release at
//   once and no click.
class InputSystem : public WorldSystem {
  public:
    static constexpr float kDefaultDragThreshold = 10;

    explicit InputSystem(World& world) : mWorld(world) {}
    // The world's input system, installed on first use.
    static InputSystem& of(World& world);

    // Feeding.
    void pointerDown(Vec2 screenPoint);
    void pointerMove(Vec2 screenPoint);
    void pointerUp(Vec2 screenPoint);
    // The mouse moving with no button down (a finger never hovers), and the mouse leaving the window
    // (or a finger lifting): hover ends, every hovered object hears its exit.
    void pointerHover(Vec2 screenPoint);
    void pointerLeave();
    void scroll(Vec2 screenPoint, Vec2 delta);
    void backKey();  // Escape, or the device's back key
    void textEntry(std::string_view utf8);
    void backspace();
    void enter();
    void keyDown(Key key, Modifiers modifiers = {}, bool repeat = false);
    void keyUp(Key key, Modifiers modifiers = {});
    // The keyboard's press of a widget: its press, release and click handlers run at once, as for a tap
    // at the object's centre; the pointer itself stays where it is.
    void pressByKey(GameObject& object);
    size_t pendingEventCount() const { return mQueue.size(); }

    // The hit test at a point: the topmost object, or all hits topmost first.
    GameObject* raycast(Vec2 screenPoint) const;
    std::vector<GameObject*> raycastAll(Vec2 screenPoint) const;
    // The pointer's last position lies over a touch-catching widget.
    bool isPointerOverUI() const;
    bool isPointerDown() const { return mPressed; }
    Vec2 pointerPosition() const { return mPointer.position; }
    const PointerEventData& pointer() const { return mPointer; }
    // The mouse hovers (moved with no button down, not left since); the object under it.
    bool isHovering() const { return mPointer.hovering; }
    GameObject* hovered() const { return mHovered.empty() ? nullptr : mHovered.front().get(); }
    // The pointer shape the window should show: what the dragged object, or else the hovered one, asks
    // for; an arrow for touch and over everything else.
    CursorKind cursor() const;
    // True for the frame in which the back key went down (from its input dispatch to its end).
    bool backKeyDown() const { return mBackKeyDown; }
    // The key events delivered this frame, in order (kept until the frame's end).
    const std::vector<KeyEvent>& keyEvents() const { return mFrameKeys; }
    bool isKeyHeld(Key key) const { return mHeld[static_cast<size_t>(key)]; }
    // The focused object takes typing: keys that type are its, not the screen's.
    bool isTyping() const;

    // Keyboard focus: typing goes to the selected object. A press elsewhere clears it.
    GameObject* selected() const { return mSelected.get(); }
    void setSelected(GameObject* object);

    float dragThreshold() const { return mDragThreshold; }
    void setDragThreshold(float pixels) { mDragThreshold = pixels < 0 ? 0 : pixels; }

    void dispatchInput(World& world) override;
    void endFrame(World& world) override;
    void onObjectDeactivated(GameObject* object) override;

  private:
    enum class Kind { Down, Move, Up, Hover, Leave, Scroll, Back, Text, Backspace, Enter, Key };
    struct Pending {
        Kind kind;
        Vec2 point;
        Vec2 delta;
        std::string text;
        KeyEvent key;
    };

    void process(const Pending& event);
    void processKey(KeyEvent event);
    void press(Vec2 point);
    void move(Vec2 point);
    void release(Vec2 point);
    void placePointer(Vec2 point);
    void updateHover(GameObject* hit);
    void hover(Vec2 point);
    void leave();
    void drag();
    void clearPress();

    World& mWorld;
    std::vector<Pending> mQueue;
    PointerEventData mPointer;
    bool mPointerKnown = false;
    bool mPressed = false;
    float mDragThreshold = kDefaultDragThreshold;
    std::vector<Ref<GameObject>> mHovered;  // the object under the pointer and its ancestors
    Ref<GameObject> mSelected;
    bool mChangingSelection = false;
    bool mBackKeyDown = false;
    std::vector<KeyEvent> mFrameKeys;
    std::array<bool, static_cast<size_t>(Key::F12) + 1> mHeld{};
};

}  // namespace platform
