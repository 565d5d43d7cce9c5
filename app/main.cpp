// The ginrummy executable: a window by default, a screenshot drawn offscreen, or the engine headless.
// Until the game's screens exist it shows a test screen (--screen).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "AnalyzeCommand.h"
#include "Boot.h"
#include "CommandLine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#ifdef GINRUMMY_HAVE_SDL
#include "DisplayModes.h"
#endif

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: ginrummy [--headless | --screenshot FILE [--after S]] [--screen NAME] [--size WxH]\n"
    "                [--seconds S] [--seed N] [--data-dir DIR] [--assets DIR]\n"
    "  (no option)    show the game in a window\n"
    "  --headless     run the engine without a window\n"
    "  --screenshot FILE  draw what a player would see offscreen (no display needed) into a PNG, then exit\n"
    "  --after S      screenshot: run S seconds of frames first (default 0)\n"
    "  --screen NAME  the screen to show (default table)\n"
    "  --size WxH     the window's or the screenshot's size in pixels (default 1280x720)\n"
    "  --seconds S    headless: simulate S seconds of frames, then exit; window: close after S seconds\n"
    "  --seed N       seed the game's random generator (the same seed deals the same cards)\n"
    "  --data-dir DIR keep the preference store in DIR (default: $XDG_DATA_HOME/ginrummy)\n"
    "  --assets DIR   read the game's data from DIR\n";

void printUsage(FILE* to) {
    std::fputs(kUsage, to);
    std::fputs(kAnalyzeUsage, to);
}

// The assets folder next to the executable, else the one in the source tree it was built from.
fs::path findAssets(const char* argv0) {
    std::error_code error;
    fs::path beside = fs::weakly_canonical(fs::path(argv0), error).parent_path() / "assets";
    if (fs::is_directory(beside, error)) return beside;
    return GINRUMMY_ASSETS_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "analyze")
        return runAnalyzeCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    CommandLine options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "ginrummy: %s\n", options.error.c_str());
        printUsage(stderr);
        return 2;
    }
    if (options.help) {
        printUsage(stdout);
        return 0;
    }

#ifdef GINRUMMY_HAVE_SDL
    // The window opens first: without a display the program says so before anything else starts.
    std::unique_ptr<platform::sdl::Window> window;
    if (!options.headless && !options.screenshot) {
        window = openWindow(options, std::cerr);
        if (!window) return 1;
    }
#endif

    BootOptions boot;
    boot.assetRoots.push_back(options.assetsDir.value_or(findAssets(argv[0])));
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
    // The build's generated art and sounds, found after the authored data.
    boot.assetRoots.push_back(GINRUMMY_GENERATED_ASSETS_DIR);
#endif
    if (options.seed) boot.world.seed = *options.seed;
    boot.dataDir = options.dataDir.value_or(platform::Preferences::defaultDataDir());
    boot.desktop = !options.headless;
#ifdef GINRUMMY_HAVE_SDL
    if (window) boot.audioBackend = openSoundDevice();
#endif
    boot.screen = options.screen;
    const fs::path assetsDir = boot.assetRoots.front();
    BootResult booted = bootGame(std::move(boot));
    if (!booted.world) {
        std::fprintf(stderr, "ginrummy: %s\n", booted.error.c_str());
        return booted.exitStatus;
    }
    platform::World& world = *booted.world;
#ifdef GINRUMMY_HAVE_SDL
    if (!options.headless) {
        int status = 0;
        if (window)
            window->run(world);
        else
            status = takeScreenshot(world, options, std::cout, std::cerr);
        if (!world.quitRequested()) world.sendApplicationQuit();
        world.preferences()->save();
        return status;
    }
#else
    if (options.screenshot) {
        std::fprintf(stderr, "ginrummy: this build has no SDL backend, so it cannot draw; try --headless\n");
        return 1;
    }
#endif

    std::printf(
        "ginrummy: the engine core and the screen-and-popup framework are built; the card table and menus\n"
        "are not built yet, so there is nothing to play.\n"
        "Preference store: %s\nAssets: %s\n",
        world.preferences()->file().c_str(), assetsDir.c_str());

    const float frame = 1.0f / 60.0f;
    // Counted from the end of the boot, whose few frames are not the caller's.
    const platform::Time bootEnd = world.time();
    world.advance(options.seconds, frame);
    std::printf("Ran %llu headless frames (%.2f simulated seconds).\n",
                static_cast<unsigned long long>(world.time().frameCount - bootEnd.frameCount),
                world.time().time - bootEnd.time);
    world.sendApplicationQuit();
    world.preferences()->save();
    return 0;
}
