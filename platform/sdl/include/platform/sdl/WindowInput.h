#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Math.h"
#include "platform/ui/Key.h"

namespace platform {
class World;
}

namespace platform::sdl {

// What the window hears from the player, in the window's terms, turned into the world's: pointer events
// in screen pixels with y up, the back key, typing, pause and quit. The window backend feeds it from SDL's
// events; tests feed it directly.
//
// Mouse and touch drive one pointer: the first finger down owns it until it lifts, other fingers are not
// seen, and the mouse is ignored while a finger holds it. Only the mouse hovers: with no button down
// its moves light up what lies under it, while a lifted finger leaves nothing hovered.
class WindowInput {
  public:
    explicit WindowInput(World& world) : mWorld(world) {}

    // The window's size in its own coordinates (mouse positions) and in drawn pixels; they differ on
    // high-density displays.
    void setWindowSize(Vec2 windowSize, Vec2 pixelSize);
    // A window position (origin top left, y down) as a screen point (origin bottom left, y up, pixels).
    Vec2 toScreen(Vec2 windowPoint) const;

    void mouseDown(Vec2 windowPoint);
    void mouseMove(Vec2 windowPoint);
    void mouseUp(Vec2 windowPoint);
    // The mouse left the window: nothing stays hovered.
    void mouseLeft();
    void wheel(Vec2 delta);
    // Finger positions are fractions of the window (0..1 from the top left).
    void fingerDown(std::int64_t finger, Vec2 fraction);
    void fingerMove(std::int64_t finger, Vec2 fraction);
    void fingerUp(std::int64_t finger, Vec2 fraction);

    void backKey();
    void backspace();
    void enter();
    // A key going down or up; Escape, Enter and Backspace also do the back key, the submit and the
    // backspace (the input system sees to that).
    void key(Key key, Modifiers modifiers, bool down, bool repeat);
    void text(std::string_view utf8);

    // The app pauses while the window is in the background or minimised; told once per change.
    void focusChanged(bool focused);
    void minimizedChanged(bool minimized);
    bool paused() const { return mPaused; }

    // The window's close button, or the game asking to quit: the game hears once that it is quitting.
    void close();

  private:
    void updatePause();

    World& mWorld;
    Vec2 mWindowSize{1, 1};
    Vec2 mPixelSize{1, 1};
    Vec2 mLastPointer;
    bool mMouseDown = false;
    std::optional<std::int64_t> mFinger;
    bool mFocused = true;
    bool mMinimized = false;
    bool mPaused = false;
    bool mQuitSent = false;
};

}  // namespace platform::sdl
