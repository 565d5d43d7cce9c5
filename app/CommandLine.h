#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the command line asks of the program.
struct CommandLine {
    // A command named by the first word ("analyze") runs instead of the game and reads the words after it.
    std::string command;
    std::vector<std::string> commandArguments;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;
    // Every --assets folder in the order given: the game reads its data from these alone.
    std::vector<std::filesystem::path> assetsDirs;
    bool headless = false;
    bool verbose = false;  // the game's info lines on the terminal too, not only warnings and errors
    double seconds = 0;    // headless: simulated seconds to run; window: close after that long (0: never)
    // Draw one frame offscreen into this PNG file and exit, instead of opening a window.
    std::optional<std::filesystem::path> screenshot;
    double after = 0;             // screenshot: seconds of frames to run before the picture is taken
    std::string screen = "game";  // screenshot: the state drawn (ScreenStates.h)
    int width = 1280;             // the window's (or the screenshot's) size
    int height = 720;
    bool help = false;
    std::string error;  // set when the arguments could not be read; user words in it are made printable
};

// The longest time --seconds and --after take: 30 days.
constexpr double kLongestSeconds = 30.0 * 24 * 60 * 60;

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The program's usage text, the commands' lines included.
const std::string& usageText();
