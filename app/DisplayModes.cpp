/*
 * Connects the command line to the SDL backend: a PNG drawn offscreen, a sound device or a window.
 * The screenshot path steps the world without drawing until the wanted moment, then draws and
 * saves a single frame; each failing stage writes one message and returns 1.
 */
#include "DisplayModes.h"

#include <algorithm>
#include <string>

#include "Printable.h"
#include "platform/World.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/OffscreenView.h"
#include "platform/sdl/Window.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

int takeScreenshot(platform::World& world, const CommandLine& options, const ScreenshotDrive& drive,
                   std::ostream& out, std::ostream& errors) {
    std::string error;
    auto* view = platform::sdl::OffscreenView::install(world, options.width, options.height, &error);
    if (!view) {
        errors << "ginrummy: cannot draw offscreen: " << error << "\n";
        return 1;
    }
    // Only the last frame is drawn: the one a player would be looking at by then.
    view->setDrawing(false);
    // The drawn step below supplies the last frame: --after 2 runs about 1.983 s here and 1/60 s
    // there. With --after 0 the difference would be negative, so it is held at 0 and one frame
    // still runs.
    if (!drive(std::max(0.0, options.after - kFrame), error)) {
        errors << "ginrummy: cannot reach the screen \"" << options.screen << "\": " << error << "\n";
        return 1;
    }
    view->setDrawing(true);
    world.step(kFrame);
    if (!view->savePng(*options.screenshot, &error)) {
        errors << "ginrummy: cannot save "
               << printable(options.screenshot->string(), kMostShownPathCharacters) << ": " << error << "\n";
        return 1;
    }
    out << "ginrummy: saved " << options.screenshot->string() << " (" << view->width() << "x"
        << view->height() << ", screen \"" << options.screen << "\" after " << world.time().time << " s)\n";
    return 0;
}

std::unique_ptr<platform::AudioBackend> openSoundDevice() {
    return std::make_unique<platform::sdl::MixerAudioBackend>();
}

std::unique_ptr<platform::sdl::Window> openWindow(const CommandLine& options, std::ostream& errors) {
    platform::sdl::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.seconds = options.seconds;
    return platform::sdl::Window::open(window, errors);
}
