#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace platform {
class World;
}

namespace platform::sdl {

struct WindowOptions {
    std::string title = "Gin Rummy";
    int width = 1280;  // landscape, in window coordinates
    int height = 720;
    // Close after this many seconds of frames; 0 runs until the game quits or the window closes.
    double seconds = 0;
    // Run after every frame (a smoke test's script posts its clicks and closes from here).
    std::function<void(class Window&)> afterFrame;
};

// A resizable window that shows a world: the screen follows the window's size, the mouse, touch and keys
// become the game's input, and frames come 60 a second (with vsync where the display has it). A frame
// that would draw the same picture as the one on screen is not drawn, and the loop then waits for input
// (briefly) instead of spinning.
class Window {
  public:
    // Opens the window, before anything else starts; nullptr after a one-line message on `errors` when
    // there is no display to open it on.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::ostream& errors);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs the world's frames in the window until the game quits or the window is closed (the game hears
    // it is quitting either way). The window closes when it returns.
    void run(World& world);

    // Input put in the window's own event queue, handled on the next frame exactly as the user's: the
    // left mouse button at a point in window coordinates, and the window's close button.
    enum class Mouse { Press, Move, Release };
    void postMouse(Mouse action, float x, float y);
    void postClose();
    // F11, the window's own fullscreen key.
    void postFullscreenKey();

  private:
    struct Parts;
    explicit Window(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> mParts;
};

}  // namespace platform::sdl
