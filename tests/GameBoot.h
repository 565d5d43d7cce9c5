#pragma once

#include <filesystem>
#include <utility>

#include "Boot.h"

// How a test boots the whole game: the authored data, then the build's generated art when it has some,
// and the preference store in `dataDir`.
inline BootOptions gameBootOptions(std::filesystem::path dataDir) {
    BootOptions options;
    options.assetRoots = {GINRUMMY_ASSETS_DIR};
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
    options.assetRoots.push_back(GINRUMMY_GENERATED_ASSETS_DIR);
#endif
    options.dataDir = std::move(dataDir);
    return options;
}
