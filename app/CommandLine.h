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
    double seconds = 0;  // headless: simulated seconds to run
    bool help = false;
    std::vector<std::string> positional;
    std::string error;  // set when the arguments could not be read
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);
