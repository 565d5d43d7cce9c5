/*
 * Turns window events into calls on the world's InputSystem, with mouse and touch sharing one
 * pointer. Whichever of the two presses first holds the pointer until it lifts, and the other's
 * presses, moves and releases are dropped meanwhile. Points arrive measured down from the top of
 * the window and go out in pixels measured up from the bottom. Focus and minimize changes fold
 * into one pause state, sent to the world only when it flips.
 */
#include "platform/sdl/WindowInput.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/ui/InputSystem.h"

namespace platform::sdl {

// Each side is kept at 1 or more, so toScreen cannot divide by zero when a window reports no size.
void WindowInput::setWindowSize(Vec2 windowSize, Vec2 pixelSize) {
    mWindowSize = {std::max(1.0f, windowSize.x), std::max(1.0f, windowSize.y)};
    mPixelSize = {std::max(1.0f, pixelSize.x), std::max(1.0f, pixelSize.y)};
}

// With a 400x300 window of 800x600 pixels, (100, 50) scales to (200, 100) and flips to (200, 500).
Vec2 WindowInput::toScreen(Vec2 windowPoint) const {
    float x = windowPoint.x * mPixelSize.x / mWindowSize.x;
    float y = windowPoint.y * mPixelSize.y / mWindowSize.y;
    return {x, mPixelSize.y - y};
}

void WindowInput::mouseDown(Vec2 windowPoint) {
    if (mFinger || mMouseDown) return;
    mMouseDown = true;
    mLastPointer = toScreen(windowPoint);
    InputSystem::of(mWorld).pointerDown(mLastPointer);
}

void WindowInput::mouseMove(Vec2 windowPoint) {
    if (mFinger) return;
    mLastPointer = toScreen(windowPoint);
    if (mMouseDown)
        InputSystem::of(mWorld).pointerMove(mLastPointer);
    else
        InputSystem::of(mWorld).pointerHover(mLastPointer);
}

void WindowInput::mouseUp(Vec2 windowPoint) {
    // A release whose press was dropped is dropped too, so pointerUp has a pointerDown before it.
    if (mFinger || !mMouseDown) return;
    mMouseDown = false;
    mLastPointer = toScreen(windowPoint);
    InputSystem::of(mWorld).pointerUp(mLastPointer);
    // The mouse is still there after its button lifts.
    InputSystem::of(mWorld).pointerHover(mLastPointer);
}

void WindowInput::mouseLeft() {
    // A held button keeps its drag when the mouse leaves the window; mouseUp ends it.
    if (mFinger || mMouseDown) return;
    InputSystem::of(mWorld).pointerLeave();
}

void WindowInput::wheel(Vec2 delta) {
    InputSystem::of(mWorld).scroll(mLastPointer, delta);
}

void WindowInput::fingerDown(std::int64_t finger, Vec2 fraction) {
    if (mFinger || mMouseDown) return;
    mFinger = finger;
    // Touch points come as fractions of the window, so they are scaled to window units before
    // toScreen.
    mLastPointer = toScreen({fraction.x * mWindowSize.x, fraction.y * mWindowSize.y});
    InputSystem::of(mWorld).pointerDown(mLastPointer);
}

void WindowInput::fingerMove(std::int64_t finger, Vec2 fraction) {
    if (mFinger != finger) return;
    mLastPointer = toScreen({fraction.x * mWindowSize.x, fraction.y * mWindowSize.y});
    InputSystem::of(mWorld).pointerMove(mLastPointer);
}

void WindowInput::fingerUp(std::int64_t finger, Vec2 fraction) {
    if (mFinger != finger) return;
    mFinger.reset();
    mLastPointer = toScreen({fraction.x * mWindowSize.x, fraction.y * mWindowSize.y});
    InputSystem::of(mWorld).pointerUp(mLastPointer);
    // Unlike a mouse, a lifted finger leaves nothing hovering.
    InputSystem::of(mWorld).pointerLeave();
}

void WindowInput::backKey() {
    InputSystem::of(mWorld).backKey();
}

void WindowInput::backspace() {
    InputSystem::of(mWorld).backspace();
}

void WindowInput::enter() {
    InputSystem::of(mWorld).enter();
}

void WindowInput::key(Key key, Modifiers modifiers, bool down, bool repeat) {
    if (down)
        InputSystem::of(mWorld).keyDown(key, modifiers, repeat);
    else
        InputSystem::of(mWorld).keyUp(key, modifiers);
}

void WindowInput::text(std::string_view utf8) {
    if (!utf8.empty()) InputSystem::of(mWorld).textEntry(utf8);
}

void WindowInput::focusChanged(bool focused) {
    mFocused = focused;
    updatePause();
}

void WindowInput::minimizedChanged(bool minimized) {
    mMinimized = minimized;
    updatePause();
}

void WindowInput::updatePause() {
    bool paused = !mFocused || mMinimized;
    // Minimizing a window that has already lost focus changes nothing here, so the world is not
    // told twice.
    if (paused == mPaused) return;
    mPaused = paused;
    mWorld.sendApplicationPause(paused);
}

void WindowInput::close() {
    if (mQuitSent) return;
    mQuitSent = true;
    mWorld.sendApplicationQuit();
}

}  // namespace platform::sdl
