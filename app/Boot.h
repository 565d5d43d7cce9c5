#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/services/AudioBackend.h"

// What the program (or a test, or the autoplay) starts the game with. Everything the command line
// decides arrives here; the boot function derives nothing of its own.
struct BootOptions {
    // Resource roots, looked up in order: the authored assets first, then the generated art and sounds.
    std::vector<std::filesystem::path> assetRoots;
    // The world's own settings (the seed, the clocks); its assets folder is the first of `assetRoots`.
    platform::WorldConfig world;
    // The folder of the preference store; empty: the world has no store (tests that need none).
    std::filesystem::path dataDir;
    bool desktop = false;                                  // the machine's browser, language and network
    std::unique_ptr<platform::AudioBackend> audioBackend;  // none: the headless recorder
};

struct BootResult {
    std::unique_ptr<platform::World> world;  // none when the boot failed
    std::string error;                       // one line saying why
    int exitStatus = 0;                      // for main: 1 when the boot failed
};

// The one way the game starts: registers the classes, makes the world with its resources and preference
// store, installs the services and the engine systems, checks the UI configuration, names each file the
// game names and lacks, refuses a world without a screen's or the card's template, loads the level
// "MainStageScene" whose booter hands over to the screen manager, runs the frames until the manager has
// bound the level, and runs frames until the booter's first screen, the loading screen, is up.
BootResult bootGame(BootOptions options);
