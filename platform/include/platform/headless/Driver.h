#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Key.h"

namespace platform {
class Component;
class InputSystem;
class PagedScrollView;
class Screen;
class World;
}  // namespace platform

namespace platform::headless {

// The pointer events a test may hand straight to one component.
enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag, Drop, Enter, Exit, Scroll };

struct DragOptions {
    int steps = 5;  // pointer moves between the press and the release, one per frame
    // After each move, run frames until a fixed step has seen the new position, so trigger areas take
    // part as they would under a finger.
    bool waitForFixedStep = true;
};

// Drives a world the way a person would: frames at a fixed delta, taps, drags and keys through the real
// input system and hit test. Every gesture queues its events and runs the frame that delivers them.
// Objects are named by name or by a "/" path ("DialogSetting/btnClose") whose first part is a root object
// or, failing that, any object of that name; a leading "/" is ignored. Among namesakes an active object is
// preferred at every step, so a hidden popup's "btnClose" never shadows the open one's; inactive objects
// are found when no active one has the name. Every gesture also takes the object itself (one of 52
// objects called "Card"), through the same hit test.
// The driver must not outlive its world.
class Driver {
  public:
    explicit Driver(World& world, float frameDelta = 1.0f / 60.0f);

    World& world() const { return mWorld; }
    InputSystem& input() const { return mInput; }
    Screen& screen() const { return mScreen; }
    void setScreenSize(float width, float height);
    float frameDelta() const { return mFrameDelta; }
    void setFrameDelta(float seconds) { mFrameDelta = seconds; }

    // Time.
    void step(int frames = 1);
    void advance(double seconds);  // in frames of the driver's delta
    // Runs frames until `done` holds (checked before each frame); false, logged, after `maxFrames`.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Runs frames until at least one fixed step has run.
    void stepUntilFixedStep();

    // Finding and reading.
    GameObject* find(std::string_view nameOrPath) const;
    bool isActive(std::string_view nameOrPath) const;  // active in the hierarchy; false when missing
    std::optional<Vec3> positionOf(std::string_view nameOrPath) const;
    std::optional<Vec3> localPositionOf(std::string_view nameOrPath) const;
    // The centre of the object's rectangle on screen, in pixels.
    std::optional<Vec2> centreOf(std::string_view nameOrPath) const;
    static Vec2 centreOf(const GameObject& object);

    // What a touch at the point would hit: the topmost object, or every hit topmost first.
    GameObject* hitAt(Vec2 screenPoint) const;
    std::vector<GameObject*> hitsAt(Vec2 screenPoint) const;
    // A tap at the object's centre would reach it (the hit is the object or lies below it).
    bool canTap(std::string_view nameOrPath) const;
    bool canTap(const GameObject& object) const;

    // Pointer gestures at points; each delivers its event in one frame.
    void press(Vec2 screenPoint);
    void move(Vec2 screenPoint);
    void release(Vec2 screenPoint);
    void tapAt(Vec2 screenPoint);  // press in one frame, release in the next
    void dragBetween(Vec2 from, Vec2 to, const DragOptions& options = {});
    void scrollAt(Vec2 screenPoint, Vec2 delta);
    // The mouse: moves with no button down (hover), and leaves the window.
    void hover(Vec2 screenPoint);
    void leaveWindow();

    // Gestures on named objects, at their rectangle centres. They return false and log a warning when
    // the object is missing or inactive (nothing is sent then), or when the touch would be caught by
    // something else (the touch is still made, as a person's would be).
    bool tap(std::string_view nameOrPath);
    bool pressOn(std::string_view nameOrPath);
    bool drag(std::string_view from, std::string_view to, const DragOptions& options = {});
    bool drag(std::string_view from, Vec2 to, const DragOptions& options = {});
    // Moves the mouse, no button down, to the object's centre.
    bool hover(std::string_view nameOrPath);
    bool tap(GameObject& object);
    bool pressOn(GameObject& object);
    bool hover(GameObject& object);
    bool drag(GameObject& from, GameObject& to, const DragOptions& options = {});
    bool drag(GameObject& from, Vec2 to, const DragOptions& options = {});

    // Keys.
    void pressBack();                      // down for exactly the next frame
    void typeText(std::string_view utf8);  // one character per frame
    void pressBackspace(int times = 1);
    void pressEnter();
    // A key goes down for one frame, then up in the next.
    void pressKey(Key key, Modifiers modifiers = {});
    // Taps the field for the keyboard focus, then types; false when the tap did not give it the focus.
    bool typeInto(std::string_view nameOrPath, std::string_view utf8);

    // Widgets, operated as a person would: every gesture goes through the hit test and the input
    // system, so the widgets' own handlers and listeners run as for a finger. Each returns false and
    // logs a warning when the object or its widget is missing, when the touch would be caught by
    // something else, or when the widget did not end where it was asked to.
    //
    // Taps the toggle; true when it reached it and the state flipped.
    bool toggle(std::string_view nameOrPath);
    // Taps the toggle only when its state differs from `on`.
    bool setToggle(std::string_view nameOrPath, bool on);
    // Drags the slider's handle to where `value` lies (clamped to the range; whole numbers round it), so
    // listeners hear the values a drag gives. A slider without a handle is pressed where the value lies.
    bool setSlider(std::string_view nameOrPath, float value, const DragOptions& options = {});
    // Swipes the paged view's current page aside (+1: on to the next page, -1: back to the previous
    // one) and runs frames until the glide ends; true when the page changed that way.
    bool swipePage(std::string_view nameOrPath, int direction);
    // Swipes page by page until `page` (clamped to the pages there are) is shown.
    bool swipeToPage(std::string_view nameOrPath, int page);
    // Sets the page by code, as the game does, and runs frames until the glide ends.
    bool setPage(std::string_view nameOrPath, int page);
    // Drags the scroll area's content by `delta` screen pixels from the viewport's centre. The finger
    // first moves just past the drag threshold, so the content follows the whole of `delta`; with
    // inertia it glides on after the release.
    bool dragScroll(std::string_view nameOrPath, Vec2 delta, const DragOptions& options = {});
    // Turns the mouse wheel over the scroll area.
    bool scrollWheel(std::string_view nameOrPath, Vec2 delta);

    // Hands one event straight to a component, past the hit test and the input system, for the rare
    // test that must reach a handler no touch can (at once, outside the frame). The event data names
    // the component's object as hit, pressed and dragged. False, logged, when the component does not
    // handle that kind or is not active and enabled.
    bool deliver(Component& component, PointerEventKind kind, Vec2 screenPoint, Vec2 scrollDelta = {});
    bool deliver(Component& component, PointerEventKind kind);  // at its object's centre

    // Reading what a person would see. Each read takes the widget on the named object itself or, when it
    // has none, the first one below it (depth first, hidden ones included: a button's label, a toggle's
    // check mark); nothing when there is none.
    template <class T>
    T* widgetOf(std::string_view nameOrPath) const {
        GameObject* object = find(nameOrPath);
        return object ? object->getComponentInChildren<T>(true) : nullptr;
    }
    std::optional<std::string> textOf(std::string_view nameOrPath) const;
    std::optional<int> fontSizeOf(std::string_view nameOrPath) const;
    std::optional<std::string> spriteOf(std::string_view nameOrPath) const;  // the picture's resource path
    std::optional<Color> colorOf(std::string_view nameOrPath) const;         // the colour as set
    std::optional<Color> drawColorOf(std::string_view nameOrPath) const;     // with tint and group alpha
    std::optional<bool> isGraphicEnabled(std::string_view nameOrPath) const;
    std::optional<float> fillAmountOf(std::string_view nameOrPath) const;
    std::optional<DrawEffect> effectOf(std::string_view nameOrPath) const;
    std::optional<bool> touchFlagOf(std::string_view nameOrPath) const;  // the graphic's own flag
    // The flag, and active, enabled and under no canvas group that lets touches through.
    std::optional<bool> catchesTouches(std::string_view nameOrPath) const;
    // A button, toggle, slider or text field that takes input (no canvas group above has it off).
    std::optional<bool> isInteractable(std::string_view nameOrPath) const;
    std::optional<size_t> clickListenerCount(std::string_view nameOrPath) const;
    std::optional<bool> toggleIsOn(std::string_view nameOrPath) const;
    std::optional<float> sliderValue(std::string_view nameOrPath) const;
    std::optional<std::string> inputTextOf(std::string_view nameOrPath) const;
    std::optional<Vec2> scrollPositionOf(std::string_view nameOrPath) const;  // normalised, (0, 0) at the end
    std::optional<int> pageOf(std::string_view nameOrPath) const;

  private:
    // The object by name or path, active, with the touch point at its centre; logs what is wrong.
    GameObject* target(std::string_view nameOrPath, const char* method) const;
    GameObject* target(GameObject& object, const char* method) const;
    bool reaches(const GameObject& object, const char* method) const;
    // The widget of type T on the named object or below it; logs what is wrong.
    template <class T>
    T* operated(std::string_view nameOrPath, const char* method, const char* kind) const;
    // Drags from `from` by `delta`, starting with a move just past the drag threshold along `lead` (a unit
    // vector), so the drag target sees the whole of `delta` after it began.
    void dragPastThreshold(Vec2 from, Vec2 lead, Vec2 delta, const DragOptions& options);
    // Runs frames until the paged view stops gliding.
    void settlePages(const PagedScrollView& pages);

    World& mWorld;
    InputSystem& mInput;
    Screen& mScreen;
    float mFrameDelta;
};

}  // namespace platform::headless
