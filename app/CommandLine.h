#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the command line asks of the program.
struct CommandLine {
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    bool headless = false;
    double seconds = 0;  // headless: simulated seconds to run; window: close after that long (0: never)
    // Draw one frame offscreen into this PNG file and exit, instead of opening a window.
    std::optional<std::filesystem::path> screenshot;
    double after = 0;  // screenshot: seconds of frames to run before the picture is taken
    std::string screen = "table";
    int width = 1280;  // the window's (or the screenshot's) size
    int height = 720;
    bool help = false;
    std::vector<std::string> positional;
    std::string error;  // set when the arguments could not be read
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);
