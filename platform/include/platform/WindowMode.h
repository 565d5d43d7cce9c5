#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/Event.h"
#include "platform/Object.h"

namespace platform {

// Where the desktop window sits and how big it is, in the desktop's coordinates (not fullscreen).
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlacement&) const = default;
};

// The placement moved and sized to lie wholly on the display it overlaps most (the first display when it
// overlaps none, centred there), at least minWidth × minHeight unless the display is smaller. A display
// that was unplugged since, or a remembered size larger than the screen, must not hide the window.
WindowPlacement fitOnDisplays(WindowPlacement wanted, const std::vector<WindowPlacement>& displays,
                              int minWidth, int minHeight);

// The desktop window's mode as the game sees it: fullscreen or not, and the placement to open at. The
// game asks for fullscreen here (the settings switch); the window (when there is one) carries the
// request out and reports what it did, F11 included. Without a window a request only changes the state,
// which the next windowed start opens with. One per world: world.instance<>().
class WindowMode : public Object {
  public:
    // Told after every change of the fullscreen state, and when the window moved or was resized.
    Event<bool> onFullscreenChanged;
    Event<WindowPlacement> onPlacementChanged;

    bool fullscreen() const { return mFullscreen; }
    // The placement the window opens at; none: the window's own default.
    const std::optional<WindowPlacement>& placement() const { return mPlacement; }
    // Set before the window runs (the remembered state); announces nothing.
    void restore(std::optional<WindowPlacement> placement, bool fullscreen) {
        mPlacement = placement;
        mFullscreen = fullscreen;
    }

    void setFullscreen(bool fullscreen) {
        if (mApply) {
            mApply(fullscreen);  // the window reports back what it managed
            return;
        }
        reportFullscreen(fullscreen);
    }
    void toggleFullscreen() { setFullscreen(!mFullscreen); }
    bool hasWindow() const { return static_cast<bool>(mApply); }

    // The window's side.
    void attach(std::function<void(bool)> applyFullscreen) { mApply = std::move(applyFullscreen); }
    void detach() { mApply = nullptr; }
    void reportFullscreen(bool fullscreen) {
        if (fullscreen == mFullscreen) return;
        mFullscreen = fullscreen;
        onFullscreenChanged(fullscreen);
    }
    void reportPlacement(const WindowPlacement& placement) {
        if (mPlacement == placement) return;
        mPlacement = placement;
        onPlacementChanged(placement);
    }

  private:
    bool mFullscreen = false;
    std::optional<WindowPlacement> mPlacement;
    std::function<void(bool)> mApply;
};

}  // namespace platform
