/*
 * Plays a world from outside as a user would: it finds objects by name or path, hands pointer and
 * key events to the input system, and runs frames so that each event is served before the call
 * returns. Gestures on an object first check that it is active, then test what a touch at its
 * centre would hit, and are made at plain screen points. That test does not hold the gesture back;
 * it warns and decides the returned bool. Every frame run here uses the same frame delta.
 */
#include "platform/headless/Driver.h"

#include "DriverReport.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf8.h"

namespace platform::headless {

// The world, its input system and its screen are kept by reference, so the world has to outlive
// the driver.
Driver::Driver(World& world, float frameDelta)
    : mWorld(world), mInput(InputSystem::of(world)), mScreen(Screen::of(world)), mFrameDelta(frameDelta) {}

void Driver::setScreenSize(float width, float height) {
    mScreen.setSize(width, height);
}

// ---- time ------------------------------------------------------------------------------------------

void Driver::step(int frames) {
    mWorld.stepFrames(frames, mFrameDelta);
}

void Driver::advance(double seconds) {
    mWorld.advance(seconds, mFrameDelta);
}

// The condition is tested before each frame and once more after the last. With maxFrames at 3 that
// is up to four tests and three frames, and a condition that already holds runs none.
bool Driver::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        step();
    }
    if (done()) return true;
    warn("runUntil", "The condition did not hold within " + std::to_string(maxFrames) + " frames");
    return false;
}

// One frame may not be enough: with frames of 0.01 and a fixed step of 0.02, a step comes only
// every second frame.
void Driver::stepUntilFixedStep() {
    const auto before = mWorld.time().fixedStepCount;
    // Bounded: a zero fixed step never runs, and the frame loop must not spin on it.
    for (int frame = 0; frame < 1000 && mWorld.time().fixedStepCount == before; ++frame)
        step();
}

// ---- finding and reading ---------------------------------------------------------------------------

namespace {
// The child of that name, an active one first.
GameObject* childNamed(const GameObject& parent, std::string_view name) {
    GameObject* inactive = nullptr;
    for (GameObject* child : parent.children()) {
        if (child->isDestroying() || child->name() != name) continue;
        if (child->activeInHierarchy()) return child;
        // Among several inactive children the first one is kept, in case no active one turns up.
        if (!inactive) inactive = child;
    }
    return inactive;
}
}  // namespace

// The first part of the path is looked up in falling order of preference: for a path an active
// root, then any active object, then for a path a root in any state, and at last any object. Only
// that one match is followed down; another object of the same name is not tried when the rest of
// the path fails.
GameObject* Driver::find(std::string_view nameOrPath) const {
    while (nameOrPath.starts_with('/'))
        nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    // Without a slash, find() gave npos and this takes the whole name.
    std::string_view first = nameOrPath.substr(0, slash);
    if (first.empty()) return nullptr;
    GameObject* start = nullptr;
    if (slash != std::string_view::npos) {
        GameObject* root = mWorld.findRoot(first);
        if (root && root->activeInHierarchy()) start = root;
    }
    if (!start) start = mWorld.findActive(first);
    if (!start && slash != std::string_view::npos) start = mWorld.findRoot(first);
    if (!start) start = mWorld.findAnywhere(first);
    if (slash == std::string_view::npos || !start) return start;
    std::string_view rest = nameOrPath.substr(slash + 1);
    // Takes one part per turn: for "Menu/List/Item" the rest is "List/Item", then "Item", then
    // empty. A missing child ends the walk with null, and "Menu/" gives Menu itself.
    while (start && !rest.empty()) {
        size_t next = rest.find('/');
        start = childNamed(*start, rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return start;
}

bool Driver::isActive(std::string_view nameOrPath) const {
    GameObject* object = find(nameOrPath);
    return object && object->activeInHierarchy();
}

std::optional<Vec3> Driver::positionOf(std::string_view nameOrPath) const {
    GameObject* object = find(nameOrPath);
    return object ? std::optional<Vec3>(object->position()) : std::nullopt;
}

std::optional<Vec3> Driver::localPositionOf(std::string_view nameOrPath) const {
    GameObject* object = find(nameOrPath);
    return object ? std::optional<Vec3>(object->localPosition()) : std::nullopt;
}

std::optional<Vec2> Driver::centreOf(std::string_view nameOrPath) const {
    GameObject* object = find(nameOrPath);
    return object ? std::optional<Vec2>(centreOf(*object)) : std::nullopt;
}

// The centre is found in the object's own space and carried over by its world matrix, so its
// place, scale and rotation count. The x and y serve as a screen point.
Vec2 Driver::centreOf(const GameObject& object) {
    Vec2 centre = object.rect().center();
    return object.worldMatrix().apply({centre.x, centre.y, 0}).xy();
}

GameObject* Driver::hitAt(Vec2 screenPoint) const {
    return mInput.raycast(screenPoint);
}

std::vector<GameObject*> Driver::hitsAt(Vec2 screenPoint) const {
    return mInput.raycastAll(screenPoint);
}

bool Driver::canTap(std::string_view nameOrPath) const {
    GameObject* object = find(nameOrPath);
    return object && canTap(*object);
}

// Tests the centre only. A hit on something inside the object counts, such as a label lying on a
// button; unlike reaches() this gives no warning.
bool Driver::canTap(const GameObject& object) const {
    if (!object.activeInHierarchy()) return false;
    GameObject* hit = hitAt(centreOf(object));
    return hit && (hit == &object || hit->isChildOf(&object));
}

// find() with its failures explained: a missing and an inactive object get different warnings,
// under the name of the calling method.
GameObject* Driver::target(std::string_view nameOrPath, const char* method) const {
    GameObject* object = find(nameOrPath);
    if (!object) {
        warn(method, "Could not find \"" + std::string(nameOrPath) + "\"");
        return nullptr;
    }
    if (!object->activeInHierarchy()) {
        warn(method, describe(object) + " is not active");
        return nullptr;
    }
    return object;
}

GameObject* Driver::target(GameObject& object, const char* method) const {
    if (!object.activeInHierarchy()) {
        warn(method, describe(&object) + " is not active");
        return nullptr;
    }
    return &object;
}

// Only reports. Callers make the gesture even after false, so whatever covers the object gets the
// touch.
bool Driver::reaches(const GameObject& object, const char* method) const {
    GameObject* hit = hitAt(centreOf(object));
    if (hit && (hit == &object || hit->isChildOf(&object))) return true;
    warn(method, "A touch on " + describe(&object) + " would be caught by " + describe(hit));
    return false;
}

// ---- pointer ---------------------------------------------------------------------------------------

void Driver::press(Vec2 screenPoint) {
    // The event is handed over and then one frame runs to serve it. The other pointer calls work
    // alike, so a press and its release fall in different frames.
    mInput.pointerDown(screenPoint);
    step();
}

void Driver::move(Vec2 screenPoint) {
    mInput.pointerMove(screenPoint);
    step();
}

void Driver::hover(Vec2 screenPoint) {
    mInput.pointerHover(screenPoint);
    step();
}

void Driver::leaveWindow() {
    mInput.pointerLeave();
    step();
}

void Driver::release(Vec2 screenPoint) {
    mInput.pointerUp(screenPoint);
    step();
}

void Driver::tapAt(Vec2 screenPoint) {
    press(screenPoint);
    release(screenPoint);
}

void Driver::dragBetween(Vec2 from, Vec2 to, const DragOptions& options) {
    // At least one step, which also keeps the division below from being by zero.
    const int steps = std::max(1, options.steps);
    press(from);
    // Starts at 1 because the press was made at the beginning of the line. Four steps give 0.25,
    // 0.5, 0.75 and 1, so the last move is already at the end and the release adds no jump.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * t);
        // The move was served after this frame's fixed steps; the next one must see it.
        if (options.waitForFixedStep) stepUntilFixedStep();
    }
    release(to);
}

void Driver::scrollAt(Vec2 screenPoint, Vec2 delta) {
    mInput.scroll(screenPoint, delta);
    step();
}

bool Driver::tap(std::string_view nameOrPath) {
    GameObject* object = find(nameOrPath);
    // Here target() is called for its warning; the object is missing, so the result is false. An
    // inactive one is reported by the overload below.
    if (!object) return target(nameOrPath, "tap") != nullptr;
    return tap(*object);
}

bool Driver::pressOn(std::string_view nameOrPath) {
    GameObject* object = find(nameOrPath);
    if (!object) return target(nameOrPath, "pressOn") != nullptr;
    return pressOn(*object);
}

bool Driver::hover(std::string_view nameOrPath) {
    GameObject* object = find(nameOrPath);
    if (!object) return target(nameOrPath, "hover") != nullptr;
    return hover(*object);
}

bool Driver::drag(std::string_view from, std::string_view to, const DragOptions& options) {
    // Both names are looked up before either is judged, so two missing objects give two warnings.
    GameObject* start = target(from, "drag");
    GameObject* end = target(to, "drag");
    if (!start || !end) return false;
    return drag(*start, *end, options);
}

bool Driver::drag(std::string_view from, Vec2 to, const DragOptions& options) {
    GameObject* start = target(from, "drag");
    if (!start) return false;
    return drag(*start, to, options);
}

bool Driver::tap(GameObject& object) {
    if (!target(object, "tap")) return false;
    // Tested before the tap, because the frames the tap runs may move, cover or delete the object.
    // Nothing is read from it afterwards.
    bool reached = reaches(object, "tap");
    tapAt(centreOf(object));
    return reached;
}

// Leaves the pointer down; the caller has to follow with release().
bool Driver::pressOn(GameObject& object) {
    if (!target(object, "pressOn")) return false;
    bool reached = reaches(object, "pressOn");
    press(centreOf(object));
    return reached;
}

bool Driver::hover(GameObject& object) {
    if (!target(object, "hover")) return false;
    bool reached = reaches(object, "hover");
    hover(centreOf(object));
    return reached;
}

// Only the start is tested for being reachable. Both centres are taken before the press, so a
// target that moves during the drag is not followed.
bool Driver::drag(GameObject& from, GameObject& to, const DragOptions& options) {
    if (!target(from, "drag") || !target(to, "drag")) return false;
    bool reached = reaches(from, "drag");
    dragBetween(centreOf(from), centreOf(to), options);
    return reached;
}

bool Driver::drag(GameObject& from, Vec2 to, const DragOptions& options) {
    if (!target(from, "drag")) return false;
    bool reached = reaches(from, "drag");
    dragBetween(centreOf(from), to, options);
    return reached;
}

// ---- keys ------------------------------------------------------------------------------------------

void Driver::pressBack() {
    mInput.backKey();
    step();
}

void Driver::typeText(std::string_view utf8) {
    // Goes by characters, not bytes, with one frame for each.
    for (const std::string& character : utf8::characters(utf8)) {
        mInput.textEntry(character);
        step();
    }
}

void Driver::pressBackspace(int times) {
    for (int i = 0; i < times; ++i) {
        mInput.backspace();
        step();
    }
}

void Driver::pressEnter() {
    mInput.enter();
    step();
}

// Down and up get a frame each, so the key is held for one full frame.
void Driver::pressKey(Key key, Modifiers modifiers) {
    mInput.keyDown(key, modifiers);
    step();
    mInput.keyUp(key, modifiers);
    step();
}

}  // namespace platform::headless
