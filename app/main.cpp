// The ginrummy executable: a window by default, a screenshot drawn offscreen, or the engine headless.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "AnalyzeCommand.h"
#include "AssetRoots.h"
#include "AutoplayCommand.h"
#include "Boot.h"
#include "ChaosCommand.h"
#include "CommandLine.h"
#include "DecideCommand.h"
#include "HumanPolicy.h"
#include "Printable.h"
#include "ReckonCommand.h"
#include "ScreenStates.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#ifdef GINRUMMY_HAVE_SDL
#include "DisplayModes.h"
#endif

namespace fs = std::filesystem;

namespace {

void printUsage(FILE* to) {
    std::fputs(usageText().c_str(), to);
}

// The folders named in a list of roots, for the headless report.
std::string joined(const std::vector<fs::path>& roots) {
    std::string text;
    // The separator goes in front of every folder but the first, so two roots print as "a, b" and
    // an empty list as nothing.
    for (const fs::path& root : roots)
        text += (text.empty() ? "" : ", ") + root.string();
    return text;
}

#ifdef GINRUMMY_HAVE_SDL
// Reaches the --screen state as a person would, then runs the rest of --after (the built-in player
// playing on at the table when the state asks for it).
ScreenshotDrive screenshotDrive(platform::World& world, const CommandLine& options) {
    // World and options are captured by reference, so both must outlive the returned function;
    // main keeps them until takeScreenshot has returned.
    return [&world, &options](double seconds, std::string& error) {
        const ScreenState* state = findScreenState(options.screen);
        if (!state) {
            error = "no such screen (there is: " + screenStateNames() + ")";
            return false;
        }
        // Driver and policy live only for this call, and the run holds references to them, so a
        // state must not keep the run after reach returns.
        platform::headless::Driver driver(world, 1.0f / 60.0f);
        HumanPolicy policy(driver);
        ScreenStateRun run{world, driver, policy};
        if (!state->reach(run, error)) return false;
        if (state->playsOn)
            policy.playFor(seconds);
        else
            driver.advance(seconds);
        return true;
    };
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CommandLine options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    platform::log::setTerminalLevel(options.verbose ? platform::LogLevel::Info : platform::LogLevel::Warning);
    // Subcommands are served before the checks for errors, help, the window and the data folders,
    // so none of those apply to them. Each one's result becomes the exit status, and analyze alone
    // is given no asset roots.
    if (options.command == "analyze")
        return runAnalyzeCommand(options.commandArguments, std::cout, std::cerr);
    if (options.command == "decide")
        return runDecideCommand(options.commandArguments, assetRoots(executablePath(argv[0]), options),
                                std::cout, std::cerr);
    if (options.command == "autoplay")
        return runAutoplayCommand(options.commandArguments, assetRoots(executablePath(argv[0]), options),
                                  std::cout, std::cerr);
    if (options.command == "chaos")
        return runChaosCommand(options.commandArguments, assetRoots(executablePath(argv[0]), options),
                               std::cout, std::cerr);
    if (options.command == "reckon")
        return runReckonCommand(options.commandArguments, assetRoots(executablePath(argv[0]), options),
                                std::cout, std::cerr);
    // Errors are tested before help, so a line with both reports the error. Usage then goes to
    // stderr with status 2, while help that was asked for goes to stdout with status 0.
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
    // From here on a null window means a headless or screenshot run, and the code below tells the
    // modes apart by it.
    if (!options.headless && !options.screenshot) {
        window = openWindow(options, std::cerr);
        if (!window) return 1;
    }
#endif

    // The error_code overload keeps a file system failure from throwing; an unreadable path then
    // counts as no folder and ends with status 2, like other usage errors.
    for (const fs::path& folder : options.assetsDirs)
        if (std::error_code error; !fs::is_directory(folder, error)) {
            std::fprintf(stderr, "ginrummy: --assets names no folder: \"%s\"\n",
                         printable(folder.string(), kMostShownPathCharacters).c_str());
            return 2;
        }
    const std::vector<fs::path> roots = assetRoots(executablePath(argv[0]), options);
    if (roots.empty()) {
        std::fprintf(
            stderr,
            "ginrummy: found no game data (neither ../share/ginrummy nor assets/ beside the program); "
            "name it with --assets DIR\n");
        return 1;
    }

    BootOptions boot;
    // Copied and not moved, because the headless report still prints the roots after boot has been
    // given away.
    boot.assetRoots = roots;
    if (options.seed) boot.world.seed = *options.seed;
#ifdef GINRUMMY_HAVE_SDL
    boot.world.realWallClock = window != nullptr;  // without a window the wall clock follows the frames
#endif
    // The argument of value_or is evaluated first, so defaultDataDir() is called even when a
    // folder was given.
    boot.dataDir = options.dataDir.value_or(platform::Preferences::defaultDataDir());
    // True for screenshots as well as for the window.
    boot.desktop = !options.headless;
#ifdef GINRUMMY_HAVE_SDL
    // Sound is opened only for a window; a screenshot run leaves the backend as BootOptions has
    // it.
    if (window) boot.audioBackend = openSoundDevice();
#endif
    // The options are moved from here, so nothing below may read boot again.
    BootResult booted = bootGame(std::move(boot));
    if (!booted.world) {
        std::fprintf(stderr, "ginrummy: %s\n", booted.error.c_str());
        return booted.exitStatus;
    }
    // Only a reference: booted owns the world and must stay in scope until main returns.
    platform::World& world = *booted.world;
#ifdef GINRUMMY_HAVE_SDL
    if (!options.headless) {
        int status = 0;
        if (window)
            window->run(world);
        else
            status = takeScreenshot(world, options, screenshotDrive(world, options), std::cout, std::cerr);
        // The quit is sent only if the world has not already requested one. Saving comes last so
        // that preferences changed while quitting are written too.
        if (!world.quitRequested()) world.sendApplicationQuit();
        world.preferences()->save();
        return status;
    }
#else
    // Without SDL only a screenshot is refused; a plain start goes on to the headless run below.
    if (options.screenshot) {
        std::fprintf(stderr, "ginrummy: this build has no SDL backend, so it cannot draw; try --headless\n");
        return 1;
    }
#endif

    std::printf("Preference store: %s\nAssets: %s\n", world.preferences()->file().c_str(),
                joined(roots).c_str());

    const float frame = 1.0f / 60.0f;
    // Counted from the end of the boot, whose few frames are not the caller's.
    const platform::Time bootEnd = world.time();
    world.advance(options.seconds, frame);
    // Both figures are differences from the copy taken after the boot: if the boot ended at frame
    // 3 and the count now stands at 123, the report says 120.
    std::printf("Ran %llu headless frames (%.2f simulated seconds).\n",
                static_cast<unsigned long long>(world.time().frameCount - bootEnd.frameCount),
                world.time().time - bootEnd.time);
    // Same order as in the windowed path: quit first, then save.
    world.sendApplicationQuit();
    world.preferences()->save();
    return 0;
}
