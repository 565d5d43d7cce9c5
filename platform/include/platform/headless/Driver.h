#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform {
class InputSystem;
class Screen;
class World;
}  // namespace platform

namespace platform::headless {

struct DragOptions {
    int steps = 5;  // pointer moves between the press and the release, one per frame
    // After each move, run frames until a fixed step has seen the new position, so trigger areas take
    // part as they would under a finger.
    bool waitForFixedStep = true;
};

// Drives a world the way a person would: frames at a fixed delta, taps, drags and keys through the real
// input system and hit test. Every gesture queues its events and runs the frame that delivers them.
// Objects are named by name (depth first, inactive ones included) or by a "/" path whose first part is
// a root object (or, failing that, any object of that name); a leading "/" is ignored.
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

    // Pointer gestures at points; each delivers its event in one frame.
    void press(Vec2 screenPoint);
    void move(Vec2 screenPoint);
    void release(Vec2 screenPoint);
    void tapAt(Vec2 screenPoint);  // press in one frame, release in the next
    void dragBetween(Vec2 from, Vec2 to, const DragOptions& options = {});
    void scrollAt(Vec2 screenPoint, Vec2 delta);

    // Gestures on named objects, at their rectangle centres. They return false and log a warning when
    // the object is missing or inactive (nothing is sent then), or when the touch would be caught by
    // something else (the touch is still made, as a person's would be).
    bool tap(std::string_view nameOrPath);
    bool pressOn(std::string_view nameOrPath);
    bool drag(std::string_view from, std::string_view to, const DragOptions& options = {});
    bool drag(std::string_view from, Vec2 to, const DragOptions& options = {});

    // Keys.
    void pressBack();                      // down for exactly the next frame
    void typeText(std::string_view utf8);  // one character per frame
    void pressBackspace(int times = 1);
    void pressEnter();

  private:
    // The object by name or path, active, with the touch point at its centre; logs what is wrong.
    GameObject* target(std::string_view nameOrPath, const char* method) const;
    bool reaches(const GameObject& object, const char* method) const;

    World& mWorld;
    InputSystem& mInput;
    Screen& mScreen;
    float mFrameDelta;
};

}  // namespace platform::headless
