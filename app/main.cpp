// The ginrummy executable. Until the game's screens exist it runs the engine headless and says so.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "AnalyzeCommand.h"
#include "ClassRegistry.h"
#include "CommandLine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/services/Services.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: ginrummy [--headless] [--seconds S] [--seed N] [--data-dir DIR] [--assets DIR]\n"
    "  --headless     run the engine without a window\n"
    "  --seconds S    headless: simulate S seconds of frames, then exit\n"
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

    registerAllClasses();
    platform::WorldConfig config;
    config.assetsDir = options.assetsDir.value_or(findAssets(argv[0]));
    if (options.seed) config.seed = *options.seed;
    platform::World world(config);
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
    // The build's generated art and sounds, found after the authored data.
    world.resources().addRoot(GINRUMMY_GENERATED_ASSETS_DIR);
#endif

    fs::path dataDir = options.dataDir.value_or(platform::Preferences::defaultDataDir());
    world.setPreferences(std::make_unique<platform::Preferences>(dataDir / platform::Preferences::kFileName));
    platform::ServicesOptions services;
    services.desktop = !options.headless;
    services.dataDir = dataDir;
    platform::installServices(world, std::move(services));

    std::printf(
        "ginrummy: the engine core is built (scene objects, components, timed sequences, preference store,\n"
        "resources); the card table, menus and window are not built yet, so there is nothing to play.\n"
        "Preference store: %s\nAssets: %s\n",
        world.preferences()->file().c_str(), config.assetsDir.c_str());

    const float frame = 1.0f / 60.0f;
    world.advance(options.seconds, frame);
    std::printf("Ran %llu headless frames (%.2f simulated seconds).\n",
                static_cast<unsigned long long>(world.time().frameCount), world.time().time);
    world.sendApplicationQuit();
    world.preferences()->save();
    return 0;
}
