#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/World.h"

// The build's generated pictures and sounds beside the authored data, as the program reads them.
inline void addGeneratedArt(platform::World& world) {
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
    world.resources().addRoot(GINRUMMY_GENERATED_ASSETS_DIR);
#else
    (void)world;
#endif
}

// The warnings the data is to blame for. A build without generated art (the sanitizer build) misses every
// picture and sound, which is no fault of a template.
inline std::vector<std::string> dataWarnings(const platform::LogCapture& capture) {
    std::vector<std::string> lines = capture.lines(platform::LogLevel::Warning);
#ifndef GINRUMMY_GENERATED_ASSETS_DIR
    std::erase_if(lines, [](const std::string& line) {
        return line.find("] LoadTexture(): no picture \"") != std::string::npos ||
               line.find("] LoadClip(): no sound \"") != std::string::npos ||
               (line.find("] checkResources(): Could not find") != std::string::npos &&
                (line.find("\"Sprites/") != std::string::npos || line.find("\"Sounds") != std::string::npos ||
                 line.find("\"Font/") != std::string::npos));
    });
#endif
    return lines;
}

// The errors the data is to blame for: without generated art a seat's avatar, loaded by the resource
// manager when the seat starts, is missing too.
inline std::vector<std::string> dataErrors(const platform::LogCapture& capture) {
    std::vector<std::string> lines = capture.lines(platform::LogLevel::Error);
#ifndef GINRUMMY_GENERATED_ASSETS_DIR
    std::erase_if(lines, [](const std::string& line) {
        return line.find("] LoadSprite(): Could not find file \"Sprites/") != std::string::npos;
    });
#endif
    return lines;
}
