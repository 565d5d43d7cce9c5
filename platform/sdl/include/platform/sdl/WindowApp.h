#pragma once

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
};

// Opens a resizable window and runs the world's frames in it: the screen follows the window's size, the
// mouse, touch and keys become the game's input, and frames come 60 a second (with vsync where the
// display has it). A frame that would draw the same picture as the one on screen is not drawn, and the
// loop then waits for input (briefly) instead of spinning.
//
// Returns 0 when the game quits or the window is closed (the game hears it is quitting first), or 1 after
// a one-line message on `errors` when no display can be opened.
int runWindow(World& world, const WindowOptions& options, std::ostream& errors);

}  // namespace platform::sdl
