#pragma once

#include <memory>
#include <ostream>

#include "CommandLine.h"
#include "platform/sdl/Window.h"
#include "platform/services/AudioBackend.h"

namespace platform {
class World;
}

// The program's two ways of showing the world, both through the SDL backend.

// Runs the frames up to `--after` seconds offscreen, draws the last one as a player would see it and saves
// it to the `--screenshot` file. Needs no display. Returns the exit status.
int takeScreenshot(platform::World& world, const CommandLine& options, std::ostream& out,
                   std::ostream& errors);

// The sound device for the window: SDL2_mixer; when the machine has no sound device, one line says so and
// the game runs silent (keeping time all the same).
std::unique_ptr<platform::AudioBackend> openSoundDevice();

// The window, opened before anything else starts; nullptr after a one-line message on `errors` when there
// is no display.
std::unique_ptr<platform::sdl::Window> openWindow(const CommandLine& options, std::ostream& errors);
