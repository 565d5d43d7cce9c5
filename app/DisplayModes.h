#pragma once

#include <ostream>

#include "CommandLine.h"

namespace platform {
class World;
}

// The program's two ways of showing the world, both through the SDL backend.

// Runs the frames up to `--after` seconds offscreen, draws the last one as a player would see it and saves
// it to the `--screenshot` file. Needs no display. Returns the exit status.
int takeScreenshot(platform::World& world, const CommandLine& options, std::ostream& out,
                   std::ostream& errors);

// Shows the world in a window until the player closes it. Returns 1 (with a message) when there is no
// display.
int openWindow(platform::World& world, const CommandLine& options, std::ostream& errors);
