#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "CommandLine.h"
#include "platform/sdl/Window.h"
#include "platform/services/AudioBackend.h"

namespace platform {
class World;
}

// The program's two ways of showing the world, both through the SDL backend.

// Drives the game offscreen to the state the picture shows (`drive` runs its frames undrawn: it reaches
// the state, then runs `--after` seconds less one frame; false with the reason when the state never
// came), draws the next frame as a player would see it and saves it to the `--screenshot` file. Needs no
// display. Returns the exit status.
using ScreenshotDrive = std::function<bool(double secondsBeforeLastFrame, std::string& error)>;
int takeScreenshot(platform::World& world, const CommandLine& options, const ScreenshotDrive& drive,
                   std::ostream& out, std::ostream& errors);

// The sound device for the window: SDL2_mixer; when the machine has no sound device, one line says so and
// the game runs silent (keeping time all the same).
std::unique_ptr<platform::AudioBackend> openSoundDevice();

// The window, opened before anything else starts; nullptr after a one-line message on `errors` when there
// is no display.
std::unique_ptr<platform::sdl::Window> openWindow(const CommandLine& options, std::ostream& errors);
