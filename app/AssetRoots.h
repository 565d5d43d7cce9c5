#pragma once

#include <filesystem>
#include <vector>

#include "CommandLine.h"

// The build tree a program was compiled in, and the data folders it offers in lookup order (the
// authored assets of the sources, then the art the build generated).
struct BuildTree {
    std::filesystem::path folder;
    std::vector<std::filesystem::path> assets;
};

// The tree this program was built in.
BuildTree compiledBuildTree();

// The program's own file: the running executable, else `argv0` as found from the current folder.
std::filesystem::path executablePath(const char* argv0);

// The resource roots in lookup order. `--assets` folders alone when given; else the installed data
// (`<program's folder>/../share/ginrummy`), else `assets/` beside the program, else, only for a program
// whose real file lies in `build`'s folder, that tree's data. Empty when none of them is there.
std::vector<std::filesystem::path> assetRoots(const std::filesystem::path& executable,
                                              const CommandLine& options,
                                              const BuildTree& build = compiledBuildTree());
